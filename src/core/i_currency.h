#pragma once

namespace Torvane::Core::Wallet {

/// Marker for anything a wallet can hold.
class ICurrency {
public:
    virtual ~ICurrency() = default;
};

}  // namespace Torvane::Core::Wallet

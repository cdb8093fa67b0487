#pragma once

namespace Torvane::Core::Wallet {

/// Balances per currency. Currencies are configuration assets compared by identity; a null
/// currency is a missing one.
template <class T>
class IWallet {
public:
    virtual ~IWallet() = default;

    virtual bool CanWithdraw(const T* currency, int amount) const = 0;
    virtual void TopUp(const T* currency, int amount = 0) = 0;
    virtual bool Withdraw(const T* currency, int amount) = 0;
};

}  // namespace Torvane::Core::Wallet

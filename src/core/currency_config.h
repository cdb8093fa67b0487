#pragma once

#include <utility>

#include "core/currency.h"

namespace Torvane::Core::Wallet {

/// An amount of one currency (a price or a reward).
class CurrencyConfig {
public:
    const Currency* currency = nullptr;
    int value = 0;

    std::pair<const Currency*, int> GetConfig() const { return {currency, value}; }
};

}  // namespace Torvane::Core::Wallet

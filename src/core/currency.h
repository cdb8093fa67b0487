/*
 * Adds a public, writable name to ICurrency; CurrencyConfig points to it.
 */
#pragma once

#include <string>

#include "core/i_currency.h"

namespace Torvane::Core::Wallet {

class Currency : public ICurrency {
public:
    std::string currencyName;
};

}  // namespace Torvane::Core::Wallet

#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/i_wallet.h"

namespace Torvane::Core::Wallet {

/// An in-memory wallet. Balances are kept in the order their currencies were first topped up.
template <class T>
class Wallet : public IWallet<T> {
public:
    /// False for a null currency or one without a balance; otherwise whether balance >= amount.
    bool CanWithdraw(const T* currency, int amount) const override {
        RequireNonNegative(amount, "CanWithdraw");
        const int* balance = Find(currency);
        return balance && *balance >= amount;
    }

    /// Adds `amount`, creating the balance if the currency has none. Throws std::invalid_argument
    /// for a null currency, a negative amount or a balance that would overflow.
    void TopUp(const T* currency, int amount = 0) override {
        if (!currency) throw std::invalid_argument("TopUp: currency is null");
        RequireNonNegative(amount, "TopUp");
        if (int* balance = Find(currency)) {
            if (*balance > std::numeric_limits<int>::max() - amount)
                throw std::invalid_argument("TopUp: amount " + std::to_string(amount) + " overflows the balance");
            *balance += amount;
        } else {
            balance_.emplace_back(currency, amount);
        }
    }

    /// Subtracts `amount` and returns true if CanWithdraw; otherwise changes nothing.
    bool Withdraw(const T* currency, int amount) override {
        if (!CanWithdraw(currency, amount)) return false;
        *Find(currency) -= amount;
        return true;
    }

    /// The balance of a currency, none when it has none.
    std::optional<int> Balance(const T* currency) const {
        const int* balance = Find(currency);
        return balance ? std::optional<int>(*balance) : std::nullopt;
    }

    const std::vector<std::pair<const T*, int>>& balance() const { return balance_; }

private:
    static void RequireNonNegative(int amount, const char* operation) {
        // A negative withdrawal would mint money and a negative top-up spend it unchecked.
        if (amount < 0)
            throw std::invalid_argument(std::string(operation) + ": amount " + std::to_string(amount) + " is negative");
    }

    const int* Find(const T* currency) const {
        if (!currency) return nullptr;
        for (const auto& [c, amount] : balance_)
            if (c == currency) return &amount;
        return nullptr;
    }
    int* Find(const T* currency) { return const_cast<int*>(std::as_const(*this).Find(currency)); }

    std::vector<std::pair<const T*, int>> balance_;
};

}  // namespace Torvane::Core::Wallet

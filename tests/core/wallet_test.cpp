/*
 * Checks a wallet that keeps one integer balance for each currency object, identified by its
 * address. Topping up creates a balance, withdrawing never does, and a refused call leaves the
 * amounts as they were.
 */
#include "core/wallet.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/currency.h"
#include "core/currency_config.h"

using Torvane::Core::Wallet::Currency;
using Torvane::Core::Wallet::CurrencyConfig;
using Torvane::Core::Wallet::IWallet;
using Torvane::Core::Wallet::Wallet;

namespace {
class WalletTest : public ::testing::Test {
protected:
    Currency gems, coins;
    Wallet<Currency> wallet;
    // Calls go through the interface, while Balance() and balance() are read from the wallet
    // itself.
    IWallet<Currency>& api = wallet;
};
}  // namespace

TEST_F(WalletTest, TopUpCreatesTheBalanceAndAddsToIt) {
    EXPECT_FALSE(api.CanWithdraw(&gems, 0)) << "no balance yet";
    // A top-up without an amount creates the balance at 0, which makes a withdrawal of 0 possible.
    api.TopUp(&gems);
    EXPECT_EQ(wallet.Balance(&gems), 0);
    EXPECT_TRUE(api.CanWithdraw(&gems, 0));
    api.TopUp(&gems, 30);
    api.TopUp(&coins, 5);
    EXPECT_EQ(wallet.Balance(&gems), 30);
    EXPECT_EQ(wallet.Balance(&coins), 5);
    ASSERT_EQ(wallet.balance().size(), 2u);
    EXPECT_EQ(wallet.balance()[0].first, &gems) << "kept in the order first topped up";
}

TEST_F(WalletTest, WithdrawOfMoreThanTheBalanceChangesNothing) {
    api.TopUp(&gems, 10);
    EXPECT_FALSE(api.Withdraw(&gems, 11));
    EXPECT_EQ(wallet.Balance(&gems), 10);
    EXPECT_TRUE(api.Withdraw(&gems, 10));
    EXPECT_EQ(wallet.Balance(&gems), 0);
    // Even an amount of 0 is refused when no balance exists, and the failed attempt must not
    // create one.
    EXPECT_FALSE(api.Withdraw(&coins, 0)) << "a currency without a balance";
    EXPECT_FALSE(wallet.Balance(&coins));
}

TEST_F(WalletTest, NullCurrencyIsMissing) {
    EXPECT_FALSE(api.CanWithdraw(nullptr, 0));
    EXPECT_FALSE(api.Withdraw(nullptr, 0));
    // Asking or withdrawing with null just returns false, but a top-up would have to create a
    // balance for no currency, so it throws.
    EXPECT_THROW(api.TopUp(nullptr, 1), std::invalid_argument);
}

TEST_F(WalletTest, NegativeAmountsAndOverflowAreRefused) {
    api.TopUp(&gems, 10);
    EXPECT_THROW(api.Withdraw(&gems, -5), std::invalid_argument);
    EXPECT_THROW(api.TopUp(&gems, -5), std::invalid_argument);
    // 10 + INT_MAX does not fit in an int. The sum is refused before anything is stored, so the
    // balance is still 10.
    EXPECT_THROW(api.TopUp(&gems, INT_MAX), std::invalid_argument);
    EXPECT_EQ(wallet.Balance(&gems), 10);
}

TEST(CurrencyConfig, GetConfigIsThePair) {
    Currency gold;
    gold.currencyName = "Gold";
    CurrencyConfig price{&gold, 120};
    // The cast gives the deduced pair a const pointer; &gold alone would make it a pair of another
    // type.
    EXPECT_EQ(price.GetConfig(), std::make_pair(static_cast<const Currency*>(&gold), 120));
}

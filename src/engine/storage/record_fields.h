#pragma once

// Preprocessor helpers shared by the record field-list macros (JSON and XML):
// TORVANE_PP_FOR_EACH(m, ctx, a, b, c) expands to m(ctx, a), m(ctx, b), m(ctx, c).
// Up to 256 items.

#define TORVANE_PP_PARENS ()
#define TORVANE_PP_EXPAND(...) TORVANE_PP_EXPAND3(TORVANE_PP_EXPAND3(TORVANE_PP_EXPAND3(TORVANE_PP_EXPAND3(__VA_ARGS__))))
#define TORVANE_PP_EXPAND3(...) TORVANE_PP_EXPAND2(TORVANE_PP_EXPAND2(TORVANE_PP_EXPAND2(TORVANE_PP_EXPAND2(__VA_ARGS__))))
#define TORVANE_PP_EXPAND2(...) TORVANE_PP_EXPAND1(TORVANE_PP_EXPAND1(TORVANE_PP_EXPAND1(TORVANE_PP_EXPAND1(__VA_ARGS__))))
#define TORVANE_PP_EXPAND1(...) __VA_ARGS__

#define TORVANE_PP_FOR_EACH(macro, ctx, ...) \
    __VA_OPT__(TORVANE_PP_EXPAND(TORVANE_PP_FOR_EACH_STEP(macro, ctx, __VA_ARGS__)))
#define TORVANE_PP_FOR_EACH_STEP(macro, ctx, first, ...) \
    macro(ctx, first) __VA_OPT__(, TORVANE_PP_FOR_EACH_AGAIN TORVANE_PP_PARENS(macro, ctx, __VA_ARGS__))
#define TORVANE_PP_FOR_EACH_AGAIN() TORVANE_PP_FOR_EACH_STEP

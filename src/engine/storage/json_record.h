#pragma once

// The field list of a plain record that JsonUtility reads and writes (engine/storage/json_utility.h).
// Declaring one needs no JSON library, so record headers include this file only.

#include <tuple>

#include "engine/storage/record_fields.h"

namespace Torvane::Engine::JsonDetail {

template <class Owner, class Member>
struct Field {
    const char* name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> MakeField(const char* name, Member Owner::*member) {
    return {name, member};
}

}  // namespace Torvane::Engine::JsonDetail

/// Declares the JSON fields of a plain record, in order. Put it at namespace scope in the
/// record's own namespace, after the record: TORVANE_JSON_RECORD(IndexHolder, indexes).
#define TORVANE_JSON_RECORD(Type, ...)                                                            \
    [[maybe_unused]] inline constexpr auto TorvaneJsonFields(const Type*) {                      \
        using Self = Type;                                                                       \
        return std::make_tuple(TORVANE_PP_FOR_EACH(TORVANE_JSON_FIELD_, Self, __VA_ARGS__));     \
    }

#define TORVANE_JSON_FIELD_(Self, f) ::Torvane::Engine::JsonDetail::MakeField(#f, &Self::f)

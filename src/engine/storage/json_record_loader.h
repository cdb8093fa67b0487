#pragma once

#include <memory>

#include "engine/storage/asset_database.h"
#include "engine/storage/json_utility.h"

namespace Torvane::Engine {

/// A loader for a plain record declared for JsonUtility (TORVANE_JSON_RECORD), kept as
/// RecordAsset<T>; a field the record cannot take is a fault naming it.
template <class T>
AssetLoader MakeJsonRecordLoader() {
    return [](AssetReader& reader) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<RecordAsset<T>>();
        // The record reads the whole object, so no field is left unknown.
        for (const auto& [field, value] : reader.object().items()) reader.Ignore(field);
        try {
            asset->record = JsonUtility::FromJsonValue<T>(reader.object());
        } catch (const JsonError& error) {
            reader.Fault("", error.what());
        }
        return asset;
    };
}

}  // namespace Torvane::Engine

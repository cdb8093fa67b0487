#pragma once

#include "data/objective_type.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// One way to win, as a document names it.
struct ObjectiveData {
    Data::ObjectiveType ObjectiveType = Data::ObjectiveType::DestroyEnemyCastle;
    int Value = 0;  // carried along; no objective reads it
};

TORVANE_XML_RECORD(ObjectiveData, Element(ObjectiveType), Element(Value))

}  // namespace Torvane::Data

#pragma once

#include "data/restriction_type.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// One way to lose, as a document names it.
struct RestrictionData {
    Data::RestrictionType RestrictionType = Data::RestrictionType::CastleDestroyed;
    int Value = 0;  // carried along; no restriction reads it
};

TORVANE_XML_RECORD(RestrictionData, Element(RestrictionType), Element(Value))

}  // namespace Torvane::Data

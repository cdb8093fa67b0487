// Arbitrary bytes through the readers of the four game configuration documents. A read either
// gives a record or throws XmlError; anything else (a crash, a sanitizer report, another
// exception) is a fault. A record that was read must also survive writing and reading back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/game_config_data.h"
#include "data/local_xml_game_config_provider.h"
#include "data/spell_config_data.h"
#include "data/unit_config_data.h"
#include "data/waves_level_config_data.h"
#include "engine/storage/xml_serializer.h"

namespace {

using Torvane::Engine::XmlError;
using Torvane::Engine::XmlSerializer;
using Torvane::Services::LocalXMLGameConfigProvider;

template <class T>
void ReadWriteRead(std::string_view text) {
    std::string written;
    try {
        written = XmlSerializer::ToXml(LocalXMLGameConfigProvider::ReadDocument<T>(text, "input"));
    } catch (const XmlError&) {
        return;  // refusing bad input is the expected outcome
    }
    // From here on an XmlError escapes and ends the run: what we wrote must read.
    T again = LocalXMLGameConfigProvider::ReadDocument<T>(written, "written");
    if (XmlSerializer::ToXml(again) != written) {
        std::fprintf(stderr, "a record changed on its way through XML:\n%s\n", written.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadWriteRead<Torvane::Data::GameConfigData>(text);
    ReadWriteRead<Torvane::Data::WavesLevelConfigData>(text);
    ReadWriteRead<Torvane::Data::UnitConfigData>(text);
    ReadWriteRead<Torvane::Data::SpellConfigData>(text);
    return 0;
}

/*
 * Keeps one unlocked, process-wide list of named callbacks that adding, removing and reading all
 * share, and drops the entries of expired owners only when the figures are read.
 */
#include "engine/core/debug_counters.h"

#include <algorithm>

namespace Torvane::Engine {

namespace {

struct Entry {
    std::string name;
    DebugCounters::Reader read;
    std::weak_ptr<void> owner;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void DebugCounters::Add(std::string name, Reader read, std::weak_ptr<void> owner) {
    std::vector<Entry>& entries = Entries();
    auto found = std::find_if(entries.begin(), entries.end(), [&name](const Entry& e) { return e.name == name; });
    // A known name keeps its place: after A, B and A again, the order is still A, B.
    if (found != entries.end()) {
        found->read = std::move(read);
        found->owner = std::move(owner);
        return;
    }
    entries.push_back({std::move(name), std::move(read), std::move(owner)});
}

void DebugCounters::Remove(std::string_view name) {
    std::vector<Entry>& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; }),
                  entries.end());
}

std::vector<DebugCounters::Figure> DebugCounters::Read() {
    std::vector<Entry>& entries = Entries();
    // An owner that was never set counts as expired, so such an entry goes here without being
    // read.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) { return e.owner.expired() || !e.read; }),
                  entries.end());
    std::vector<Figure> figures;
    figures.reserve(entries.size());
    // Readers run while the list is walked, so they must not add or remove entries.
    for (const Entry& e : entries) figures.emplace_back(e.name, e.read());
    return figures;
}

void DebugCounters::Clear() { Entries().clear(); }

}  // namespace Torvane::Engine

#pragma once

/// Which session of the exchange a record is dealt in, by its kind and its market code: the desk names it so, and the
/// exchange's own rule must give the same for the orders that it takes. An auction's record carries no market of its
/// own; the desk holds it by none, and the exchange by the session of its auction's market.
namespace kob::test {

struct RecordSession {
    const char* market;
    const char* kind;    ///< "order" or "auction".
    const char* session; ///< Empty for none.
};

inline constexpr RecordSession kRecordSessions[] = {
    {"p", "order", "P"},  {"1", "order", "P"},  {"s", "order", "S"},  {"2", "order", "S"}, {"r", "order", "R"},
    {"R", "order", "R"},  {"", "order", ""},    {"P", "order", ""},   {"S", "order", ""},  {"x", "order", ""},
    {"s", "auction", ""}, {"2", "auction", ""}, {"r", "auction", ""},
};

} // namespace kob::test

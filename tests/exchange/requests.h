#pragma once

#include <map>
#include <string>

#include "platform/link/wire.h"

namespace kob::exchange::test {

/// Values by field name. A field that is not named travels as zero bytes.
using Fields = std::map<std::string, std::string>;

/// The right side wins.
Fields operator+(const Fields& fields, Fields changes);

wire::Request sessionRecord(int operation, const Fields& fields);
wire::Request orderRecord(const Fields& fields);
wire::Request signalRecord(const Fields& fields);
wire::Request auctionRecord(const Fields& fields);

/// The sender and owner fields of a practice user.
Fields by(const std::string& user);

/// A normal secondary order of BONO at T+2.
Fields offer(const std::string& user, const std::string& side, const std::string& price, const std::string& amount);

/// The fields that name an order of today.
Fields naming(int order);

} // namespace kob::exchange::test

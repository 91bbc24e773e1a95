#pragma once

#include <QString>

#include <stdexcept>

namespace kob::exchange {

/// Something the operator must hear about, in one line.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.simplified().toStdString()) {}
};

} // namespace kob::exchange

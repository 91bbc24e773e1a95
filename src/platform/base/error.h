#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace kob {

/// A run-time failure. It travels up to the trap of the event in course, which logs it and shows it once.
struct Error : std::runtime_error {
    // The numbers go into the exchange's log, where its staff know them.
    static constexpr int kInvalidArgument = 5;
    static constexpr int kOverflow = 6;
    static constexpr int kDivisionByZero = 11;
    static constexpr int kTypeMismatch = 13;
    static constexpr int kInternal = 51;
    static constexpr int kFileNotFound = 53;
    static constexpr int kFileAccess = 75;
    static constexpr int kNullValue = 94;
    static constexpr int kNoCurrentRow = 3021;
    static constexpr int kNoSuchColumn = 3265;
    static constexpr int kAddressInUse = 10048;
    static constexpr int kAddressUnavailable = 10049;
    static constexpr int kLoginRefused = -2147217843;
    static constexpr int kDuplicateKey = -2147217873;
    static constexpr int kStatementFailed = -2147217900;
    static constexpr int kLostConnection = -2147467259;

    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number(number), description(description) {}

    int number;
    QString description;
    QString origin;        ///< When empty, the trap supplies its own.
    bool reported = false; ///< Already shown: the trap only ends the handler.
};

/// Runs `work`; an error that leaves it is reported under `origin` instead of the window's caption.
template <class Work>
decltype(auto) withOrigin(const QString& origin, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (Error& error) {
        if (error.origin.isEmpty()) {
            error.origin = origin;
        }
        throw;
    }
}

} // namespace kob

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/nullable.h"

namespace kob::link {

struct FieldLayout {
    const char* name;
    int width;
    bool alwaysMeasured = false; ///< One-character fields report no length unless this says so.
};

/// A record of fixed-width text fields with its block of lengths. A written field is padded with blanks; the others
/// travel as zero bytes, which the server tells from blanks. Nothing is ever cut: what does not fit is an error.
class FixedRecord {
public:
    explicit FixedRecord(std::span<const FieldLayout> layout);

    const QByteArray& image() const { return image_; }
    const std::vector<std::int32_t>& lengths() const { return lengths_; }

protected:
    void writeText(int field, const QString& text);
    /// Writes `prefix` and the number as ".25". Decimals that do not fit are dropped.
    void writeNumber(int field, double number, const QString& prefix);
    /// What was written, without its padding.
    QString readText(int field) const { return texts_[field]; }

private:
    std::span<const FieldLayout> layout_;
    QByteArray image_;
    std::vector<std::int32_t> lengths_;
    std::vector<QString> texts_;
};

} // namespace kob::link

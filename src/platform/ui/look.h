#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <optional>

namespace kob::ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips) {
    return (twips + (twips < 0 ? -kTwipsPerPixel : kTwipsPerPixel) / 2) / kTwipsPerPixel;
}

/// A rectangle in twips.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    QRect pixels() const { return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)}; }
    bool operator==(const Place&) const = default;
};

/// A colour as the exchange stores it: 0xBBGGRR, or a system colour when the top bit is set. The default one is
/// "no colour", and leaves what it is applied to as it is.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(std::int64_t number) : number_(static_cast<std::int32_t>(number)) {}

    /// From decimal digits or "&H" and hexadecimal ones; anything else is an error.
    static Color parse(const QString& literal);

    bool isSet() const { return number_.has_value(); }
    QColor painted() const;
    bool operator==(const Color&) const = default;

private:
    std::optional<std::int32_t> number_;
};

struct Font {
    double points = 8.25;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool fixedWidth = false;

    QFont toQt() const;
};

enum class Align { Left, Center, Right };

Qt::Alignment toQt(Align align);

/// The usable area of the screen.
Place screenPlace();

/// Gives the application its style, palette, font and language, whatever the desktop's are.
void applyLook();

/// Shows the hourglass for as long as it lives.
class BusyCursor {
public:
    BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    ~BusyCursor();
};

} // namespace kob::ui

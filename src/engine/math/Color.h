/*
 * Provides colour arithmetic that works on all four channels, alpha included, and can run at
 * compile time. Results are not clamped, so sums and scaled colours can leave [0, 1]; only the
 * blend factor of `Lerp` is limited.
 */
#pragma once

namespace engine {

/// A linear RGBA colour, each channel nominally in [0, 1].
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    // The class is still incomplete inside its own body, so constants of its own type are only
    // declared here and get their constexpr values below it.
    static const Color kWhite;
    static const Color kBlack;
    static const Color kClear;
    static const Color kRed;
    static const Color kGreen;
    static const Color kBlue;
    static const Color kYellow;
    static const Color kCyan;
    static const Color kMagenta;
    static const Color kGray;

    /// Blends from `from` to `to`; `t` is clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    // A `t` outside [0, 1] extrapolates: a channel going from 0.2 to 0.6 reaches 0.8 at 1.5.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Alpha takes part too: adding two opaque colours gives alpha 2, and subtracting them gives
    // alpha 0.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Channel by channel, as when tinting.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scaling also fades: white times 0.5 has alpha 0.5. Use `WithAlpha` afterwards to dim a
    // colour but keep it opaque.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }

    // Compares channels exactly, without a tolerance, so computed colours that differ by rounding
    // are unequal.
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color Color::kWhite{1, 1, 1, 1};
constexpr Color Color::kBlack{0, 0, 0, 1};
// Black with zero alpha, so blending a colour toward it darkens as well as fades; blending toward
// the colour's own `WithAlpha(0)` only fades.
constexpr Color Color::kClear{0, 0, 0, 0};
constexpr Color Color::kRed{1, 0, 0, 1};
constexpr Color Color::kGreen{0, 1, 0, 1};
constexpr Color Color::kBlue{0, 0, 1, 1};
// Not the plain sum of red and green, so do not expect it to equal (1, 1, 0, 1).
constexpr Color Color::kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color Color::kCyan{0, 1, 1, 1};
constexpr Color Color::kMagenta{1, 0, 1, 1};
constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1};

}  // namespace engine

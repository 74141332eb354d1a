#pragma once
#include <array>
#include <cstdint>

namespace game {

/// Fixed-point arithmetic on 32-bit integers with 12 fraction bits: the raw value r stands for r / 4096.
/// Products and shifts are taken in 64 bits and the low 32 bits kept; shifts round toward minus infinity and
/// divisions toward zero. Only `Sqrt` of a negative value and `Asin` beyond +-1 throw.
namespace FxMath {

inline constexpr int32_t SHIFT = 12;
inline constexpr int32_t One = 4096;
inline constexpr int32_t Two = 8192;
inline constexpr int32_t Half = 2048;
inline constexpr int32_t Quarter = 1024;
inline constexpr int32_t Eighth = 512;
inline constexpr int32_t Zero = 0;
/// The largest and smallest values in use.
inline constexpr int32_t MaxValueFx = 2147479551;
inline constexpr int32_t MinValueFx = -2147479552;
inline constexpr float MaxValueFloat = 524287.0f;
inline constexpr float MinValueFloat = -524287.0f;
/// 57.2958 degrees per radian.
inline constexpr int32_t RadToDeg = 234683;
inline constexpr int32_t PI = 12868;
inline constexpr int32_t PI_Half = 6434;
inline constexpr int32_t PI_2 = 25736;

/// The sines of whole degrees 0 to 90, as the trigonometry has always looked them up (not a rounded sine).
inline constexpr std::array<int32_t, 91> SIN_TABLE{
    0,    71,   142,  214,  285,  357,  428,  499,  570,  641,  711,  781,  851,  921,  990,  1060, 1128, 1197, 1265,
    1333, 1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985, 2048, 2109, 2170, 2230, 2290, 2349, 2407, 2464,
    2521, 2577, 2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995, 3043, 3091, 3137, 3183, 3227, 3271, 3313, 3355, 3395,
    3434, 3473, 3510, 3547, 3582, 3616, 3649, 3681, 3712, 3741, 3770, 3797, 3823, 3849, 3872, 3895, 3917, 3937, 3956,
    3974, 3991, 4006, 4020, 4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095, 4096};

float ToFloat(int32_t fx);
int32_t ToInt(int32_t fx);
/// Rounded to the nearest raw value, halves to even; reals beyond the 32-bit range saturate.
int32_t ToFixed(float fl);
/// `PreDecimal` plus `PostDecimal` thousandths.
int32_t FromParts(int32_t PreDecimal, int32_t PostDecimal);

int32_t Mul(int32_t a, int32_t b);
/// A divisor of 0 gives 0.
int32_t Div(int32_t a, int32_t divisor);
int32_t DegToRadians(int32_t degreesFx);
int32_t RadToDegrees(int32_t radiansFx);

/// Newton's square root; throws std::domain_error below zero.
int32_t Sqrt(int32_t a, int32_t numberOfIterations);
/// With more iterations for larger values.
int32_t Sqrt(int32_t a);

/// Trigonometry of an angle in radians, in steps of whole tenths of a radian.
int32_t Sin(int32_t i);
int32_t Cos(int32_t i);
/// `MinValueFx` where the cosine is 0.
int32_t Tan(int32_t i);
/// Throws std::domain_error beyond +-1.
int32_t Asin(int32_t F);
int32_t Atan(int32_t F);
/// The angle of (F2, F1): F1 is y and F2 is x.
int32_t Atan2(int32_t F1, int32_t F2);

}  // namespace FxMath

}  // namespace game

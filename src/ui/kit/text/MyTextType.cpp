/*
 * Maps each type of the scale to its default size, asked weight and letter spacing, which
 * MyTextStyle and MyText turn into fonts.
 */
#include "ui/kit/text/MyTextType.h"

// The weights are asked weights: the 600 of the labels is drawn with face 500 after
// MyTextStyle::faceWeight.
MyTextTypeMetrics myTextTypeMetrics(MyTextType type) {
    switch (type) {
    case MyTextType::displayLarge:
        return {57, 500, -0.25};
    case MyTextType::displayMedium:
        return {45, 500, 0};
    case MyTextType::displaySmall:
        return {36, 500, 0};
    case MyTextType::headlineLarge:
        return {32, 500, -0.2};
    case MyTextType::headlineMedium:
        return {28, 500, -0.15};
    case MyTextType::headlineSmall:
        return {26, 500, 0};
    case MyTextType::titleLarge:
        return {22, 500, 0};
    case MyTextType::titleMedium:
        return {16, 500, 0.1};
    case MyTextType::titleSmall:
        return {14, 500, 0.1};
    case MyTextType::labelLarge:
        return {14, 600, 0.1};
    case MyTextType::labelMedium:
        return {12, 600, 0.5};
    case MyTextType::labelSmall:
        return {11, 600, 0.5};
    case MyTextType::bodyLarge:
        return {16, 500, 0.5};
    case MyTextType::bodyMedium:
        return {14, 500, 0.25};
    case MyTextType::bodySmall:
        return {12, 500, 0.4};
    }
    // Reached only by a value outside the enumeration, which gets the figures of bodyMedium.
    // Leaving out a default label lets the compiler warn when a new type has no case.
    return {14, 500, 0.25};
}

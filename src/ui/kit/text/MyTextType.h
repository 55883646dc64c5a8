#pragma once

#include <QtGlobal>

// The console's type scale.
enum class MyTextType {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    labelLarge,
    labelMedium,
    labelSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
};

// Default size, asked weight and letter spacing of a type.
struct MyTextTypeMetrics {
    qreal fontSize;
    int fontWeight;
    qreal letterSpacing;
};

MyTextTypeMetrics myTextTypeMetrics(MyTextType type);

#pragma once

// Whether a grid item is shown at a screen size.
enum class MyDisplayType { block, none };

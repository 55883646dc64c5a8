#pragma once

// How a page's content scrolls inside the frame: vertically, or also
// sideways when the window is narrower than the content's minimum width.
enum class MyLayoutType { standardBrovane, flexWith2Scroll };

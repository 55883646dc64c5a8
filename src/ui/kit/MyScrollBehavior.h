#pragma once

class QAbstractScrollArea;

// Lets lists and pages be dragged with the mouse as with touch and trackpads.
class MyScrollBehavior {
public:
    static void apply(QAbstractScrollArea *area);
};

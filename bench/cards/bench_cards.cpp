// Repaints a page of cards (a grid of MyCard with a few texts each) in full,
// once with the console's card shadow and once without, alternating so that
// both see the same machine load. Prints the medians and, last, the ratio.

#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/ShadowCache.h"
#include "ui/kit/text/MyText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Four columns by six rows put 24 cards on the page.
constexpr int columns = 4;
constexpr int rows = 6;
constexpr QSize pageSize{1280, 900};
constexpr int repaintsPerRun = 40;
constexpr int runs = 9;

// An empty shadow builds the same page with its cards' shadow option unset. The returned page owns
// its layout and, through it, the cards, so releasing the pointer frees them all.
std::unique_ptr<QWidget> buildPage(std::optional<MyShadow> shadow) {
    auto page = std::make_unique<QWidget>();
    // Lets show() lay the page out and mark its children visible without a window appearing on the
    // screen.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    auto *grid = new QGridLayout(page.get());
    grid->setSpacing(24);
    for (int i = 0; i < columns * rows; ++i) {
        auto *body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(MyText::titleSmall(QStringLiteral("Workspace %1").arg(i + 1)));
        layout->addWidget(MyText::bodySmall(QStringLiteral("12 branches, 340 orders")));
        layout->addWidget(MyText::labelMedium(QStringLiteral("Active")));
        MyCard::Options options;
        options.shadow = shadow;
        // Fills the grid row by row: card 5 goes to row 1, column 1.
        grid->addWidget(new MyCard(body, options), i / columns, i % columns);
    }
    page->resize(pageSize);
    page->show();
    return page;
}

// Returns the average time of one repaint. The image is cleared each time so that translucent
// pixels don't build up from one repaint to the next. Clearing is timed on both pages, which draws
// their ratio slightly towards 1.
double repaintMs(QWidget &page, QImage &target) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repaintsPerRun; ++i) {
        target.fill(Qt::transparent);
        page.render(&target);
    }
    return timer.nsecsElapsed() / 1e6 / repaintsPerRun;
}

// Sorts its own copy, so the caller's samples keep their order. It needs at least one value; of
// nine it takes index 4.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Hands the ratio back through the reference instead of printing it, so that main() decides which
// figure comes last.
void measure(const char *label, std::optional<MyShadow> shadow, double &ratio) {
    auto withShadow = buildPage(shadow);
    auto without = buildPage(std::nullopt);
    QImage target(pageSize, QImage::Format_ARGB32_Premultiplied);
    repaintMs(*withShadow, target); // warm-up: fills the shadow cache
    repaintMs(*without, target);
    std::vector<double> shadowed, flat;
    for (int run = 0; run < runs; ++run) {
        shadowed.push_back(repaintMs(*withShadow, target));
        flat.push_back(repaintMs(*without, target));
    }
    ratio = median(shadowed) / median(flat);
    std::printf("%s: with shadows %.3f ms, without %.3f ms per full repaint (median of %d runs of %d)\n",
                label, median(shadowed), median(flat), runs, repaintsPerRun);
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    double elevated = 0;
    measure("elevation 4", MyShadow{4, MyShadowPosition::bottom}, elevated);
    std::printf("elevation 4 ratio: %.2fx\n", elevated);
    double standard = 0;
    measure("card shadow (elevation 0.5)", MyShadow{}, standard);
    // Read after both measurements, so the count covers the two shadows together.
    std::printf("shadows rendered: %d (once per card size and elevation)\n", ShadowCache::renderCount());
    std::printf("P6 cards with shadows vs without (target <= 2x): %.2fx\n", standard);
    return 0;
}

/*
 * Checks the component gallery both as a live widget tree and as pictures. The first test builds a
 * GalleryPage, finds its parts by type, and then checks that validation messages, table rows and
 * the empty state's picture are really there and that usable buttons have an accessible name. The
 * second runs once per data row: GalleryScreenshots::capture draws the page for a theme and
 * direction, and the image is checked for size and background before it is saved as a PNG.
 */
#include "GalleryPage.h"
#include "GalleryScreenshots.h"

#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/containers/MyDashedDivider.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/dialogs/MyDateRangePicker.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/ExpandableTextWidget.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MyCountBadge.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/feedback/MyLottieLoader.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/inputs/MyChipSelectorField.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/kit/tables/TintedSvgPicture.h"
#include "ui/kit/text/MyText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTest>

class TestGallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsEveryComponentWithANameForEachControl() {
        // Comes before the page is built, so the page is constructed under this set-up. The values
        // are those of the "light" row of writesScreenshots.
        GalleryScreenshots::apply({QStringLiteral("light"), false, false});
        GalleryPage page(false);
        page.show();
        // findChildren searches the whole tree at any depth, hidden widgets included, so these
        // lines prove that a component exists and not that it can be seen.
        QVERIFY(!page.findChildren<MyText *>().isEmpty());
        QVERIFY(!page.findChildren<MyButton *>().isEmpty());
        QVERIFY(!page.findChildren<MyCard *>().isEmpty());
        QVERIFY(!page.findChildren<MyContainer *>().isEmpty());
        QVERIFY(!page.findChildren<MyDashedDivider *>().isEmpty());
        // An exact count, as for the dialogs, the date picker and the tables below: whoever adds
        // one to the gallery has to change the number here.
        QCOMPARE(page.findChildren<SnackBarView *>().size(), 3);
        QVERIFY(!page.findChildren<MySwitchButton *>().isEmpty());
        QVERIFY(!page.findChildren<MyCircleLoader *>().isEmpty());
        QVERIFY(!page.findChildren<MyLottieLoader *>().isEmpty());
        QVERIFY(!page.findChildren<PopUpImage *>().isEmpty());
        QVERIFY(!page.findChildren<ExpandableTextWidget *>().isEmpty());
        QVERIFY(!page.findChildren<CustomPopupMenu *>().isEmpty());
        QVERIFY(!page.findChildren<MyBreadcrumb *>().isEmpty());
        QVERIFY(!page.findChildren<MyFieldEditor *>().isEmpty());
        QVERIFY(!page.findChildren<MyFlex *>().isEmpty());
        QVERIFY(!page.findChildren<ShimmerDataTableLoader *>().isEmpty());
        QVERIFY(!page.findChildren<ShimmerGridViewLoader *>().isEmpty());
        QCOMPARE(page.findChildren<MyModalDialog *>().size(), 2);
        QCOMPARE(page.findChildren<MyDateRangePicker *>().size(), 1);

        // The form was submitted: the fields that fail show their messages.
        QVERIFY(!page.findChildren<MyForm *>().isEmpty());
        int messages = 0;
        // isVisible() is true only if the label and its ancestors are shown, so the sum depends on
        // page.show() above. Each visible message adds 1.
        for (auto *field : page.findChildren<MyTextFormField *>())
            messages += field->messageLabel()->isVisible();
        QVERIFY(messages >= 2);

        // The chip, search and small layout sections; the selectors submitted
        // empty show their messages.
        QVERIFY(page.findChildren<MyChip *>().size() > 10);
        QVERIFY(!page.findChildren<MySearchField *>().isEmpty());
        QVERIFY(!page.findChildren<MyCountBadge *>().isEmpty());
        QVERIFY(!page.findChildren<MyLinearProgress *>().isEmpty());
        QVERIFY(!page.findChildren<MyFormCard *>().isEmpty());
        QVERIFY(!page.findChildren<MyPageHeader *>().isEmpty());
        int chipMessages = 0;
        for (auto *selector : page.findChildren<MyChipSelectorField *>())
            chipMessages += selector->messageLabel()->isVisible();
        // Exact, unlike the sum for the form fields: a fourth visible message fails as well.
        QCOMPARE(chipMessages, 3);

        // The table holds rows, and the empty state its picture.
        const auto tables = page.findChildren<CustomPaginatedTable *>();
        // Must come before first(), which needs a list that is not empty; a failed QCOMPARE leaves
        // the test.
        QCOMPARE(tables.size(), 1);
        QVERIFY(tables.first()->view()->model()->rowCount() > 0);
        const auto empty = page.findChildren<EmptyTableWidget *>();
        QCOMPARE(empty.size(), 1);
        QVERIFY(empty.first()->picture()->isLoaded());

        // Every button a user can reach has a name a screen reader reads out.
        for (auto *button : page.findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            // Qt's accessibility cache owns the interface, so it is not deleted here. If the name
            // is missing, the class name in the failure tells which kind of button it was.
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                     button->metaObject()->className());
        }
    }

    void writesScreenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rightToLeft");
        // Dark and right-to-left are each tried alone, not together.
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("arabic-rtl") << false << true;
    }
    void writesScreenshots() {
        QFETCH(bool, dark);
        QFETCH(bool, rightToLeft);
        // The row's tag names both the set-up and the file: "arabic-rtl" is saved as
        // gallery-arabic-rtl.png. A new tag must therefore be usable in a file name.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QImage shot = GalleryScreenshots::capture({name, dark, rightToLeft});
        // The width must match exactly while the height has only a lower bound, so the page can
        // grow longer without failing the test.
        QCOMPARE(shot.width(), GalleryScreenshots::pageWidth);
        QVERIFY(shot.height() > 600);
        // The page background follows the theme.
        const QColor corner = shot.pixelColor(2, 2);
        // lightness() runs from 0 to 255, so 128 splits it in the middle. The "dark" row needs a
        // corner below that, the two others one at or above it.
        QCOMPARE(corner.lightness() < 128, dark);

        // The default folder is used only when the variable is not set at all.
        const QString folder =
            qEnvironmentVariable("TXP_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
        // Saving an image does not create folders. mkpath also succeeds when the folder exists, so
        // the test can be run again.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shot.save(folder + "/gallery-" + name + ".png"));
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"

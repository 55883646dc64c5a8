#pragma once

#include "records/price_list/PriceListModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class ExcelHelper;
class ImportPreviewController;
class MyButton;
class MyModalDialog;
class MyText;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

// The content of the import preview: while the list's fresh export is
// fetched and compared, a loader; then the counts of what the import would
// add, switch off, change and keep, the rows it would refuse (row, column,
// reason), and the changes test by test; or why there is nothing to show.
// "Import" is offered when the server would accept the workbook (or when
// the list could not be fetched, to import without a preview).
class ImportPreviewView : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of the controller and starts it.
    explicit ImportPreviewView(ImportPreviewController *controller, QWidget *parent = nullptr);

    ImportPreviewController *controller() const;
    MyButton *importButton() const { return m_import; }
    MyButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void importPressed();
    void cancelPressed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QWidget *buildReady();
    QWidget *buildMessage(const QString &text, bool withRetry);
    static QTableView *table(const QString &name, const QString &accessibleName);

    QPointer<ImportPreviewController> m_controller;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_shown = nullptr;
    MyText *m_file = nullptr;
    MyButton *m_import = nullptr;
    MyButton *m_cancel = nullptr;
};

// Shows what importing an edited workbook into a price list would change
// before anything is sent.
class ImportPreviewDialog {
public:
    // Opens the preview over the window of `parent` and waits without
    // blocking the interface: true only when "Import" is pressed (the caller
    // then sends the file at workbookPath, which the preview never changes);
    // false for "Cancel", Esc, the close button or a window that goes away.
    // Nothing is uploaded here; the only request is the list's export.
    static QCoro::Task<bool> confirm(QWidget *parent, PriceListModelPtr list, QString workbookPath);

    // The dialog itself, not shown yet (for tests and the gallery); the
    // helper comes from the service registry when none is given.
    static std::shared_ptr<MyModalDialog> make(QWidget *host, const QString &priceListId,
                                               const QString &priceListName, const QString &workbookPath,
                                               std::shared_ptr<ExcelHelper> excelHelper = nullptr);
    static ImportPreviewView *viewOf(const MyModalDialog &dialog);
};

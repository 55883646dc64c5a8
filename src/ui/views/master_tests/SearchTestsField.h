#pragma once

#include "core/controllers/master_tests/SearchMasterTestsController.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class MySearchField;

// The master tests search box: a search field of the given width that
// searches the catalogue once typing stops (200 ms with no results on
// screen, 1500 ms with results), tells its owner each searched text first
// (the empty text when the search ends) and clears with its clear button.
//
// It builds and registers its own SearchMasterTestsController and hands it
// back when destroyed; the SearchedTestsTable beside it shows that
// controller's results. Reused by the list page and by the price lists' add
// test pricing page.
class SearchTestsField : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(const QString &text)>;
    // The width that fills the space the field is given.
    static constexpr int fullWidth = 0;

    explicit SearchTestsField(Action action, int width, QWidget *parent = nullptr);
    ~SearchTestsField() override;

    SearchMasterTestsController *controller() const { return m_controller; }
    MySearchField *field() const { return m_field; }

private:
    void buildField();
    void search(const QString &text);

    QPointer<SearchMasterTestsController> m_controller;
    Action m_action;
    int m_width;
    MySearchField *m_field = nullptr;
};

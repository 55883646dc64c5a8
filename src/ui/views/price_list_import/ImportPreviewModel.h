#pragma once

#include "workbook/PriceListComparison.h"

#include <QAbstractTableModel>

#include <memory>

// The rows of the import preview over one comparison, without copying it:
// the added tests, then those switched off, then the changed ones, then the
// tests the workbook leaves out (kept by the import). Texts are made when a
// cell is drawn, so a list of any length costs nothing to show.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        change,
        row,
        test,
        oldPrice,
        newPrice,
        priceChange,
        duration,
        commission,
        fixedFees,
        active,
        count
    };
    enum class Kind { added, switchedOff, changed, notInSheet };

    explicit ImportPreviewModel(std::shared_ptr<const PriceListComparison> comparison,
                                QObject *parent = nullptr);

    Kind kindAt(int rowIndex) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "12.5" for 12.5, "3" for 3: up to two decimals, no trailing zeros.
    static QString number(double value);
    // "+12.5%", "-40%", or "" without an old price.
    static QString percent(const std::optional<double> &change);
    static QString kindText(Kind kind);

private:
    QString cellText(int rowIndex, int column) const;

    std::shared_ptr<const PriceListComparison> m_comparison;
};

// The rows the import would refuse: row number, column and reason.
class ImportProblemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { row, column, reason, count };

    explicit ImportProblemsModel(std::shared_ptr<const PriceListComparison> comparison,
                                 QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString reasonText(const PriceListSheet::Problem &problem);

private:
    std::shared_ptr<const PriceListComparison> m_comparison;
};

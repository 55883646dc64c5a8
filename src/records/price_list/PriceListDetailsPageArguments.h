#pragma once

#include "records/price_list/PriceListModel.h"

#include <QMetaType>
#include <QVariant>

#include <optional>

// What the manage workspace page hands to the price list details page: the
// very price list shown in its list, so that changes made on the details
// page show there too.
struct PriceListDetailsPageArguments {
    PriceListModelPtr priceList;

    QVariant toArgument() const;
    // None when the page was opened without an argument or with one of
    // another kind (a typed address): the page then loads the list itself.
    static std::optional<PriceListDetailsPageArguments> fromArgument(const QVariant &argument);
};

Q_DECLARE_METATYPE(PriceListDetailsPageArguments)

inline QVariant PriceListDetailsPageArguments::toArgument() const {
    return QVariant::fromValue(*this);
}

inline std::optional<PriceListDetailsPageArguments>
PriceListDetailsPageArguments::fromArgument(const QVariant &argument) {
    if (!argument.canConvert<PriceListDetailsPageArguments>())
        return std::nullopt;
    return argument.value<PriceListDetailsPageArguments>();
}

#pragma once

#include "models/price_list/PriceListModel.h"

#include <QMetaType>

// What the manage workspace page hands to the price list details page: the
// very price list shown in its list, so that changes made on the details
// page show there too.
struct PriceListDetailsPageArguments {
    PriceListModelPtr priceList;
};

Q_DECLARE_METATYPE(PriceListDetailsPageArguments)

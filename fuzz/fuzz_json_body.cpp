// The server's JSON body reader and the records the routes read from a
// body (workspaces, branches, price lists), chosen by the first byte.
// Refusals are HttpFailure (400) or FormatException (400); any other
// exception is a fault.

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/RequestReader.h"

#include "records/JsonRead.h"
#include "records/branch/BranchModel.h"
#include "records/exceptions/FormatException.h"
#include "records/price_list/PriceListModel.h"
#include "records/workspace/WorkspaceModel.h"

#include <httplib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    httplib::Request request;
    request.body.assign(reinterpret_cast<const char *>(data) + 1, size - 1);
    try {
        const nlohmann::json body = RequestReader::jsonObject(request);
        switch (data[0] % 4) {
        case 0: {
            const WorkspaceModelPtr workspace = WorkspaceModel::fromJson(body);
            (void)InputRules::name(workspace->name, "name");
            break;
        }
        case 1: {
            const BranchModelPtr branch = BranchModel::fromJson(body);
            (void)branch->toJson().dump();
            break;
        }
        case 2:
            (void)PriceListModel::fromJson(body).toJson().dump();
            break;
        case 3: { // a test's price, read as the price route reads it
            const JsonRead::Fields fields(body, "TestPricingRequest");
            (void)fields.text("analysisId").toStdString();
            (void)fields.text("priceListId").toStdString();
            (void)InputRules::text(fields.textOr("instructions", QString()), "instructions");
            (void)InputRules::days(static_cast<double>(fields.integerOr("duration", 1)), "duration");
            (void)InputRules::amount(fields.realOr("price", 0), "price");
            (void)InputRules::flag(fields.realOr("active", 1), "active");
            (void)InputRules::fraction(fields.realOr("commissionFies", 1), "commissionFies");
            (void)InputRules::amount(fields.realOr("fixedFies", 0), "fixedFies");
            (void)InputRules::phone(fields.textOr("phoneNum", QStringLiteral("123456")));
            break;
        }
        }
    } catch (const HttpFailure &) {
    } catch (const FormatException &) {
    }
    return 0;
}

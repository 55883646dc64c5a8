// Answers of the server as the data sources read them: the body is decoded
// the way the HTTP layer decodes a JSON answer (depth check, then parse) and
// handed to the reader a repository uses for it, chosen by the first byte.
// A reader may refuse an answer only with FormatException (or, for an
// order's status, InvalidArgumentException); any other
// exception, a crash or a sanitizer report is a fault.

#include "FuzzInput.h"

#include "core/network/http/JsonDepth.h"
#include "core/network/http/ServerMessage.h"
#include "records/JsonPage.h"
#include "records/JsonRead.h"
#include "records/branch/BranchModel.h"
#include "records/exceptions/FormatException.h"
#include "records/exceptions/InvalidArgumentException.h"
#include "records/master_test/MasterTestModel.h"
#include "records/order/TarvexOrderModel.h"
#include "records/price_list/PriceListModel.h"
#include "records/role/RoleModel.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"
#include "records/user/UserModel.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceModelX.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The records are written back as the console would send them, so that the
// values a reader let through also pass the writers.
template <class R> void writeBack(const R &record) {
    if constexpr (requires { record->toJson(); })
        (void)record->toJson().dump();
    else if constexpr (requires { record.toJson(); })
        (void)record.toJson().dump();
}

template <class L> void writeBackAll(const L &records) {
    for (const auto &record : records)
        writeBack(record);
}

void read(uint8_t selector, const Json &answer) {
    switch (selector % 16) {
    case 0: // orders
        writeBackAll(JsonRead::recordList<TarvexOrderModel>(answer, "TarvexOrderModel"));
        break;
    case 1: // workspaces page
        writeBackAll(JsonRead::page<WorkspaceWrapper>(answer, "WorkspacesPage", "WorkspaceWrapper").first);
        break;
    case 2: // workspace search, and the platform user's responsibilities
        for (const WorkspaceModelPtr &workspace :
             JsonRead::recordList<WorkspaceModel>(answer, "WorkspaceModel"))
            (void)WorkspaceModelX::toPlatformUserResponsibilityModel(*workspace).toJson().dump();
        break;
    case 3:
        writeBack(WorkspaceWrapper::fromJson(answer));
        break;
    case 4:
        writeBack(WorkspaceModel::fromJson(answer));
        break;
    case 5:
        writeBackAll(JsonRead::recordList<BranchModel>(answer, "BranchModel"));
        break;
    case 6: // the branches of a price list come as a page
        writeBackAll(
            JsonRead::recordList<BranchModel>(JsonRead::pageContent(answer, "branches page"), "BranchModel"));
        break;
    case 7:
        writeBackAll(JsonRead::recordList<RoleModel>(answer, "RoleModel"));
        break;
    case 8:
        writeBackAll(JsonRead::recordList<UserModel>(answer, "UserModel"));
        break;
    case 9: // sign-in, profile and invitation answers
        writeBack(UserModel::fromJson(answer));
        break;
    case 10: {
        PriceListModel list = PriceListModel::fromJson(answer);
        list.fillBranchesIds();
        writeBack(list);
        break;
    }
    case 11:
        writeBackAll(JsonRead::recordList<PriceListModel>(answer, "PriceListModel"));
        break;
    case 12:
        writeBackAll(
            JsonRead::page<TestPricingDataModel>(answer, "test pricing page", "TestPricingDataModel").first);
        break;
    case 13:
        writeBackAll(JsonRead::recordList<TestPricingDataModel>(answer, "TestPricingDataModel"));
        writeBack(TestPricingDataModel::fromJson(answer.is_array() && !answer.empty() ? answer[0] : answer));
        break;
    case 14:
        writeBackAll(JsonRead::page<MasterTestModel>(answer, "master tests page", "MasterTestModel").first);
        break;
    case 15:
        writeBackAll(JsonRead::recordList<MasterTestModel>(answer, "MasterTestModel"));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const FuzzInput input(data, size);
    const QByteArray body = input.bytes();
    // An error answer's body is shown only when it is a short message.
    (void)ServerMessage::shown(QString::fromUtf8(body));
    if (JsonDepth::exceeds(body))
        return 0;
    Json answer;
    try {
        answer = Json::parse(body.cbegin(), body.cend());
    } catch (const Json::exception &) { // refused as the HTTP layer refuses it
        return 0;
    }
    try {
        read(input.selector, answer);
    } catch (const FormatException &) {
    } catch (const InvalidArgumentException &) { // an order status that is not one of the four names
    }
    return 0;
}

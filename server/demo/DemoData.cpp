/*
 * Fills an empty database with made-up records that come out the same on each run. DemoData::seed
 * stops if users or workspaces exist; otherwise it writes the picture file and runs a Seeder
 * inside one transaction. Seeder's steps go from roles and tests to workspaces, price lists, users
 * and orders, and hand ids on through its member vectors, so later steps depend on earlier ones.
 * Random values come from one shared Draw, while switches such as active follow the loop index.
 * Adding, removing or moving a single draw therefore changes the values drawn after it.
 */
#include "demo/DemoData.h"
#include "store/CatalogQueries.h"

#include "demo/DemoPicture.h"

#include "store/Ids.h"
#include "store/OrderStage.h"
#include "store/PlatformUserQueries.h"
#include "store/Transaction.h"

#include "records/user/UserTypeModel.h"

#include <QDateTime>

#include <array>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Draws from the seeded generator with the same results on every platform
// (the standard distributions may differ between libraries).
class Draw {
public:
    explicit Draw(std::uint64_t seed)
        : m_generator(seed) {}
    // Both ends are included: between(1, 6) takes the generator's value modulo 6 and adds 1,
    // giving 1 to 6. high must not be below low, because high = low - 1 would make the divisor
    // zero.
    int between(int low, int high) {
        return low + static_cast<int>(m_generator() % static_cast<std::uint64_t>(high - low + 1));
    }
    // Draws whole quarters and divides by 4, so amount(0, 20) picks 0 to 80 and yields 0, 0.25,
    // 0.5 up to 20. Quarters are exact in a double, so sums of these amounts gather no rounding
    // error.
    double amount(int low, int high) { return between(low * 4, high * 4) / 4.0; }
    // The list must not be empty: between(0, -1) would divide by zero. The result refers into the
    // list, so it lasts only as long as the list is neither destroyed nor reallocated.
    template <class T> const T &pick(const std::vector<T> &values) {
        return values[static_cast<size_t>(between(0, static_cast<int>(values.size()) - 1))];
    }
    std::string id() { return Ids::seeded(m_generator); }
    // Two draws in a fixed order (the operands of + are not sequenced).
    std::string fullName(const std::vector<std::string> &names) {
        std::string first = pick(names);
        return first + " " + pick(names);
    }

private:
    std::mt19937_64 m_generator;
};

const std::vector<std::string> kLabWords{
    "Alpha",  "Nile",  "Delta", "Cairo", "Horizon", "Crescent", "Pyramid", "Lotus",  "Sinai", "Oasis",
    "Medica", "Vital", "Prime", "Nova",  "Care",    "Unity",    "Pharos",  "Zenith", "Atlas", "Orion"};
const std::vector<std::string> kLabKinds{"Labs",       "Diagnostics",  "Medical Lab",     "Pathology",
                                         "Scan & Lab", "Clinical Lab", "Analysis Center", "Biolab"};
const std::vector<std::string> kArabicNames{"مختبر النور",   "معمل الشفاء",       "مختبرات الأمل",
                                            "معامل الحياة",  "مختبر الرحمة",      "مركز البرج للتحاليل",
                                            "مختبر المدينة", "معمل القاهرة الطبي"};
const std::vector<std::string> kCities{"Nasr City",  "Maadi",    "Heliopolis", "Dokki", "Zamalek", "Giza",
                                       "Alexandria", "Mansoura", "Tanta",      "Aswan", "Luxor",   "Suez"};
const std::vector<std::string> kAnalytes{
    "Glucose",    "HbA1c",        "Insulin",   "Cholesterol", "Triglycerides", "HDL",
    "LDL",        "ALT",          "AST",       "ALP",         "Bilirubin",     "Albumin",
    "Creatinine", "Urea",         "Uric Acid", "Sodium",      "Potassium",     "Calcium",
    "Magnesium",  "Iron",         "Ferritin",  "Vitamin D",   "Vitamin B12",   "Folate",
    "TSH",        "Free T4",      "Free T3",   "Cortisol",    "Prolactin",     "Testosterone",
    "Estradiol",  "Progesterone", "LH",        "FSH",         "CRP",           "ESR",
    "CBC",        "Platelets",    "PT",        "INR",         "PTT",           "D-Dimer",
    "Troponin",   "CK-MB",        "Amylase",   "Lipase",      "PSA",           "CEA",
    "CA-125",     "AFP"};
const std::vector<std::string> kSpecimens{"Serum", "Plasma", "Whole Blood", "Urine", "24h Urine"};
const std::vector<std::string> kMethods{"Routine",      "Urgent",     "Fasting",      "Random",
                                        "Follow-up",    "Screening",  "Confirmatory", "Panel",
                                        "Quantitative", "Qualitative"};
const std::vector<std::string> kRoles{"Lab Manager", "Receptionist",     "Technician",
                                      "Accountant",  "Sample Collector", "Doctor"};
const std::vector<std::string> kFirstNames{"Ahmed", "Mona",   "Omar", "Sara",  "Youssef", "Nour",    "Karim",
                                           "Laila", "Hassan", "Dina", "Tarek", "Salma",   "Mostafa", "Hana"};

// Gives 11 digits: phone(102, 32) is "01020000032". The buffer has room for a prefix of three
// digits and a number of seven. Each kind of record passes its own prefix, which keeps the numbers
// of users, branches, patients and doctors apart.
std::string phone(int prefix, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "0%03d%07d", prefix, number);
    return text;
}

// Always in UTC with milliseconds, so the result does not depend on the machine's time zone:
// 1672560000 becomes "2023-01-01T08:00:00.000Z".
std::string isoTime(qint64 secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// What later steps need to know of a workspace already written. workspaces() fills the branches,
// and priceLists() adds the tests of the main list, from which orders() picks.
struct Workspace {
    std::string id;
    std::vector<std::string> branches;
    std::vector<std::string> mainListTests;
};

class Seeder {
public:
    Seeder(Database &database, std::string pictureUrl)
        : m_db(database)
        , m_catalog(database)
        , m_workspaceRows(database)
        , m_platformUsers(database)
        , m_draw(20240501)
        , m_pictureUrl(std::move(pictureUrl)) {}

    // The order matters twice over. Each step reads vectors filled by earlier ones: priceLists()
    // needs m_tests and m_allBranches, workspaceUsers() needs m_roles, and orders() needs the main
    // list tests. The steps also share one generator, so swapping two of them would change the
    // data even where neither needs the other.
    void run() {
        roles();
        masterTests();
        workspaces();
        priceLists();
        platformUsers();
        workspaceUsers();
        orders();
    }

private:
    void roles() {
        for (size_t i = 0; i < kRoles.size(); ++i) {
            const std::string id = m_draw.id();
            auto add = m_db.prepare("INSERT INTO roles(id, name, active) VALUES(?, ?, ?)");
            // The last role in kRoles is the inactive one, so appending a role to the list moves
            // that state to the new entry.
            add.bind(1, id).bind(2, kRoles[i]).bind(3, i == kRoles.size() - 1 ? 0 : 1);
            add.run();
            m_roles.push_back(id);
        }
    }

    void masterTests() {
        for (int i = 0; i < DemoData::kMasterTests; ++i) {
            // Counts through the three word lists like digits, with the analyte changing fastest,
            // then the specimen, then the method. For i = 312 the analyte is 312 % 50 = 12
            // (Creatinine) and rest is 6, so the specimen is 6 % 5 = 1 (Plasma) and the method 6 /
            // 5 = 1 (Urgent). Names stay distinct up to 50 * 5 * 10 = 2500 tests; beyond that the
            // method index would leave its list.
            const size_t analyte = static_cast<size_t>(i) % kAnalytes.size();
            const size_t rest = static_cast<size_t>(i) / kAnalytes.size();
            const std::string name = kAnalytes[analyte] + " (" + kSpecimens[rest % kSpecimens.size()] + ", " +
                                     kMethods[rest / kSpecimens.size()] + ")";
            const std::string id = m_draw.id();
            m_catalog.addMasterTest(id, name, i % 17 == 5 ? 0 : 1);
            m_tests.push_back(id);
        }
    }

    void workspaces() {
        const qint64 start = QDateTime(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch();
        for (int i = 0; i < DemoData::kWorkspaces; ++i) {
            Workspace workspace{m_draw.id(), {}, {}};
            std::string name;
            // Indexes 3, 11, 19 and so on take the Arabic names in turn, without a draw. Other
            // workspaces use two draws, made in separate statements so that their order is fixed.
            if (i % 8 == 3) {
                name = kArabicNames[static_cast<size_t>(i / 8) % kArabicNames.size()];
            } else {
                name = m_draw.pick(kLabWords);
                name += " " + m_draw.pick(kLabKinds);
            }
            // The running number keeps names distinct even when the same words are drawn again.
            name += " " + std::to_string(i + 1);
            auto add =
                m_db.prepare("INSERT INTO workspaces(id, name, image_url, active, verified, created_by,"
                             " created_at) VALUES(?, ?, '', ?, ?, NULL, ?)");
            add.bind(1, workspace.id)
                .bind(2, name)
                .bind(3, i % 9 == 4 ? 0 : 1)
                .bind(4, i % 5 == 2 ? 0.0 : 1.0);
            // Workspaces are created two days apart, counted from the start date.
            add.bind(5, isoTime(start + static_cast<qint64>(i) * 86400 * 2));
            add.run();
            const int branches = m_draw.between(1, 6);
            for (int b = 0; b < branches; ++b) {
                BranchRow branch;
                branch.id = m_draw.id();
                branch.workspaceId = workspace.id;
                const std::string city = m_draw.pick(kCities);
                branch.name = city + " Branch";
                branch.address = std::to_string(m_draw.between(1, 200)) + " Main Street, " + city;
                // A workspace has at most 6 branches, so b stays below 10 and i * 10 + b never
                // repeats: workspace 3 uses 30 to 35. More than 10 branches would run into the
                // next workspace's numbers.
                branch.phone = phone(102, i * 10 + b);
                branch.location = city + ", Egypt";
                branch.active = b % 4 == 3 ? 0 : 1;
                m_workspaceRows.addBranch(branch);
                workspace.branches.push_back(branch.id);
                m_allBranches.push_back(branch.id);
            }
            // This stores a copy, so it has to follow the loop that collects the branch ids.
            m_workspaces.push_back(workspace);
        }
    }

    void priceLists() {
        // Taken by reference because the main list's tests are added to the stored workspace. With
        // a copy they would be lost, and orders() would write orders without items.
        for (auto &workspace : m_workspaces) {
            const int lists = m_draw.between(2, 4);
            for (int l = 0; l < lists; ++l) {
                const std::string id = m_draw.id();
                auto add = m_db.prepare("INSERT INTO price_lists(id, workspace_id, name, main, active,"
                                        " service_fees, minimum_fees) VALUES(?, ?, ?, ?, ?, ?, ?)");
                add.bind(1, id)
                    .bind(2, workspace.id)
                    .bind(3, l == 0 ? std::string("Main prices") : "Partner prices " + std::to_string(l));
                // The first list is the main one. Only a workspace that draws four lists has an
                // inactive list, its last.
                add.bind(4, l == 0 ? 1 : 0).bind(5, l == 3 ? 0.0 : 1.0);
                // Chained calls evaluate the first bind, with its draw, before the argument of the
                // second, so the fee fraction is always drawn before the minimum fee. Putting both
                // draws into the arguments of one call would leave their order open.
                add.bind(6, m_draw.between(5, 25) / 100.0).bind(7, m_draw.amount(0, 50));
                add.run();
                if (l > 0) {
                    // The branches come from all workspaces, the list's own included. The same
                    // branch can be drawn twice, which OR IGNORE absorbs, so a list may end up
                    // with fewer links than the number drawn.
                    for (int b = m_draw.between(1, 3); b > 0; --b) {
                        auto link = m_db.prepare("INSERT OR IGNORE INTO price_list_branches(price_list_id, "
                                                 "branch_id) VALUES(?, ?)");
                        link.bind(1, id).bind(2, m_draw.pick(m_allBranches));
                        link.run();
                    }
                }
                // Walks the catalogue from a random start in equal steps and wraps at its end. The
                // largest offset is 119 * 13 = 1547, and the catalogue must be larger than that
                // for the tests of a list to stay distinct; check this when widening either range
                // or shrinking kMasterTests.
                const int prices = m_draw.between(40, 120);
                const int first = m_draw.between(0, DemoData::kMasterTests - 1);
                const int step = m_draw.between(1, 13);
                for (int p = 0; p < prices; ++p) {
                    const std::string &test =
                        m_tests[static_cast<size_t>((first + p * step) % DemoData::kMasterTests)];
                    // The tests of one list are distinct: p * step stays below the catalogue's size.
                    TestPriceValues price;
                    price.instructions = p % 6 == 0 ? "Fasting for 8 hours" : "";
                    price.duration = m_draw.between(1, 5);
                    price.price = m_draw.amount(50, 900);
                    price.active = p % 10 == 9 ? 0 : 1;
                    price.commission = m_draw.between(5, 30) / 100.0;
                    price.fixedFees = m_draw.amount(0, 20);
                    m_catalog.writeTestPrice(id, test, price);
                    if (l == 0)
                        workspace.mainListTests.push_back(test);
                }
            }
        }
    }

    // Shared by platform and workspace users. Platform users carry a type id; workspace users pass
    // none and get their role through a membership instead. The active argument sets
    // platform_active, while enabled is always 1.
    void addUser(const std::string &id, const std::string &phoneNumber,
                 const std::optional<std::string> &name, const char *gender,
                 const std::optional<std::string> &typeId, int active) {
        auto add =
            m_db.prepare("INSERT INTO users(id, username, phone, country_code, enabled, image_url, gender,"
                         " lang, platform_active, type_id) VALUES(?, ?, ?, '20', 1, ?, ?, 'EN', ?, ?)");
        add.bind(1, id).bind(2, name).bind(3, phoneNumber);
        // A user without a name gets no picture either.
        add.bind(4, name ? m_pictureUrl : std::string());
        add.bind(5, gender).bind(6, active).bind(7, typeId);
        add.run();
    }

    void platformUsers() {
        const std::array types{UserTypeModel::superAdmin(), UserTypeModel::admin(),
                               UserTypeModel::sortingAgent(), UserTypeModel::delivery()};
        addUser(m_draw.id(), DemoData::kAdministratorPhone, std::string("Demo Administrator"), "M",
                types[0].id.toStdString(), 1);
        // This account has neither name, gender nor picture. Like the administrator before it, it
        // is given no duty workspaces, because those are assigned only in the loop below.
        addUser(m_draw.id(), DemoData::kIncompleteUserPhone, std::nullopt, "", types[1].id.toStdString(), 1);
        // Starts at 2 because the two fixed accounts count towards kPlatformUsers. The types then
        // rotate by i % 4: user 2 is a sorting agent, 3 a delivery user, 4 a super administrator.
        for (int i = 2; i < DemoData::kPlatformUsers; ++i) {
            const std::string id = m_draw.id();
            const auto &type = types[static_cast<size_t>(i % 4)];
            addUser(id, phone(100, i + 1), m_draw.fullName(kFirstNames), i % 2 ? "F" : "M",
                    type.id.toStdString(), i % 10 == 7 ? 0 : 1);
            // Super administrators answer for every workspace; the other
            // types for a few.
            if (type == UserTypeModel::superAdmin())
                continue;
            // The count is drawn once, when the loop starts. Each duty covers all branches of the
            // workspace drawn, and the same workspace can come up more than once for a user.
            for (int d = m_draw.between(1, 3); d > 0; --d) {
                const Workspace &workspace =
                    m_workspaces[static_cast<size_t>(m_draw.between(0, DemoData::kWorkspaces - 1))];
                m_platformUsers.addDutyWorkspace(id, workspace.id);
                for (const std::string &branch : workspace.branches)
                    m_platformUsers.addDutyBranch(id, branch);
            }
        }
    }

    void workspaceUsers() {
        // Runs on across all workspaces, so that no two workspace users share a phone number.
        int number = 0;
        for (const Workspace &workspace : m_workspaces) {
            for (int u = m_draw.between(1, 4); u > 0; --u) {
                const std::string id = m_draw.id();
                ++number;
                addUser(id, phone(120, number), m_draw.fullName(kFirstNames), number % 2 ? "M" : "F",
                        std::nullopt, 1);
                auto join = m_db.prepare(
                    "INSERT INTO memberships(user_id, workspace_id, role_id, active) VALUES(?, ?, ?, ?)");
                // u counts down, so the membership with u == 3 is inactive and exists only where
                // three or four users were drawn. The user's own account stays active.
                join.bind(1, id)
                    .bind(2, workspace.id)
                    .bind(3, m_draw.pick(m_roles))
                    .bind(4, u == 3 ? 0.0 : 1.0);
                join.run();
                auto branch = m_db.prepare(
                    "INSERT INTO membership_branches(user_id, workspace_id, branch_id) VALUES(?, ?, ?)");
                // Relies on each workspace having at least one branch, as workspaces() ensures by
                // drawing 1 to 6.
                branch.bind(1, id).bind(2, workspace.id).bind(3, m_draw.pick(workspace.branches));
                branch.run();
            }
        }
    }

    void orders() {
        const qint64 end = QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        for (int i = 0; i < DemoData::kOrders; ++i) {
            const auto &sender =
                m_workspaces[static_cast<size_t>(m_draw.between(0, DemoData::kWorkspaces - 1))];
            const Workspace *receiver = &sender;
            // Draws again until the receiver differs from the sender, compared by address. At
            // least two workspaces are needed, or the loop would not end. The pointer stays valid
            // because m_workspaces no longer grows at this point.
            while (receiver == &sender)
                receiver = &m_workspaces[static_cast<size_t>(m_draw.between(0, DemoData::kWorkspaces - 1))];
            const auto stage = OrderStage::all[static_cast<size_t>(i) % std::size(OrderStage::all)];
            const std::string id = m_draw.id();
            // Capped by the size of the receiver's main list, so an empty list gives an order
            // without items rather than a pick from nothing.
            const int items =
                std::min<int>(m_draw.between(1, 3), static_cast<int>(receiver->mainListTests.size()));
            double total = 0;
            double commission = 0;
            double fees = 0;
            for (int k = 0; k < items; ++k) {
                // Price, rate and fixed fee are drawn afresh, not read from the price list, so an
                // item's price need not match the list's price for that test.
                const double price = m_draw.amount(50, 900);
                const double rate = m_draw.between(5, 30) / 100.0;
                const double fixed = m_draw.amount(0, 20);
                auto item = m_db.prepare("INSERT INTO order_items(order_id, analysis_id, price, commission,"
                                         " fixed_fees, duration, instructions) VALUES(?, ?, ?, ?, ?, ?, '')");
                item.bind(1, id).bind(2, m_draw.pick(receiver->mainListTests)).bind(3, price).bind(4, rate);
                item.bind(5, fixed).bind(6, m_draw.between(1, 5));
                item.run();
                total += price;
                commission += price * rate;
                fees += fixed;
            }
            auto order = m_db.prepare(
                "INSERT INTO orders(id, barcode, stage, sender_workspace, sender_branch, received_workspace,"
                " patient_id, patient_name, patient_phone, patient_gender, patient_age, doctor_id, "
                "doctor_name,"
                " doctor_phone, total, total_commission, total_fees, cost, created_at, notes, created_by)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
                "?19, ?20, ?21)");
            order.bind(1, id).bind(2, "TXP" + std::to_string(1000000 + i)).bind(3, OrderStage::name(stage));
            order.bind(4, sender.id).bind(5, m_draw.pick(sender.branches)).bind(6, receiver->id);
            order.bind(7, m_draw.id()).bind(8, m_draw.fullName(kFirstNames));
            order.bind(9, phone(111, i))
                .bind(10, i % 2 ? "F" : "M")
                .bind(11, static_cast<double>(m_draw.between(1, 90)));
            // Doctors' phone numbers repeat every 300 orders, but the id and name are drawn anew
            // each time, so one number can appear with different doctors.
            order.bind(12, m_draw.id())
                .bind(13, "Dr. " + m_draw.pick(kFirstNames))
                .bind(14, phone(112, i % 300));
            // The cost is the prices plus the fixed fees; the commission is stored but not added.
            // One item at 100 with rate 0.1 and a fixed fee of 5 gives total 100, commission 10,
            // fees 5 and cost 105.
            order.bind(15, total).bind(16, commission).bind(17, fees).bind(18, total + fees);
            // Falls on a whole hour within the 365 days up to the end date, so creation times do
            // not follow the order of the barcodes.
            order.bind(19, isoTime(end - static_cast<qint64>(m_draw.between(0, 365 * 24)) * 3600));
            order.bind(20, i % 7 == 0 ? "Handle with care" : "").bind(21, "");
            order.run();
        }
    }

    Database &m_db;
    CatalogQueries m_catalog;
    WorkspaceQueries m_workspaceRows;
    PlatformUserQueries m_platformUsers;
    Draw m_draw;
    std::string m_pictureUrl;
    std::vector<std::string> m_roles;
    std::vector<std::string> m_tests;
    std::vector<std::string> m_allBranches;
    std::vector<Workspace> m_workspaces;
};

} // namespace

// Can be run repeatedly: OR IGNORE skips a row that conflicts with an existing one, which also
// means that a changed rank does not reach it. seed() does not call this, though the platform
// users it writes carry these types' ids.
void DemoData::ensureUserTypes(Database &database) {
    const std::array types{UserTypeModel::superAdmin(), UserTypeModel::admin(), UserTypeModel::sortingAgent(),
                           UserTypeModel::delivery()};
    for (const auto &type : types) {
        auto add = database.prepare("INSERT OR IGNORE INTO user_types(id, type, rank) VALUES(?, ?, ?)");
        add.bind(1, type.id.toStdString()).bind(2, type.type.toStdString()).bind(3, type.authorityRank());
        add.run();
    }
}

bool DemoData::seed(Database &database, const std::string &publicUrl, const std::filesystem::path &filesDir) {
    auto existing =
        database.prepare("SELECT (SELECT COUNT(*) FROM users) + (SELECT COUNT(*) FROM workspaces)");
    // A single user or workspace is enough to leave the database untouched; false tells the caller
    // that nothing was written.
    if (existing.count() > 0)
        return false;
    const std::filesystem::path picture = filesDir / "demo" / "avatar.png";
    // The picture is written before the transaction begins, so a failed seeding leaves the file
    // behind. The next attempt overwrites it.
    std::filesystem::create_directories(picture.parent_path());
    const std::string png = DemoPicture::png();
    std::ofstream(picture, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
    Transaction transaction(database);
    // An order's items are drawn (and written) before the order's totals are
    // known; the keys are checked when the transaction commits.
    database.execute("PRAGMA defer_foreign_keys = ON");
    Seeder(database, publicUrl + "/storage/files/demo/avatar.png").run();
    transaction.commit();
    return true;
}

// Removes one leading zero at most: "01000000003" becomes "1000000003". A number without a leading
// zero, or an empty one, comes back unchanged.
std::string DemoData::asTyped(const std::string &storedPhone) {
    return storedPhone.starts_with('0') ? storedPhone.substr(1) : storedPhone;
}

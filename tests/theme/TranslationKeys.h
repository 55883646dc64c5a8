/*
 * Hands out one fixed list of translation keys as shared, read-only data. The list is built on the
 * first call, and each later call returns the same object. Nothing here looks up a translation; a
 * caller walks the list and does its own checks. Spelling is the whole content: a key is matched
 * letter for letter, so changing an entry's case or spacing makes it a different key.
 */
#pragma once

#include <QStringList>

// Every translation key the screens ask for, exactly as they spell it.
inline const QStringList &screenTranslationKeys() {
    // A static inside an inline function exists once in the program, however many sources include
    // this header, and its first construction is thread-safe. Entries that look like slips or
    // repeats are separate keys: "product" and "Product", "created_at" and "Created_at",
    // "fixed_fees" and "fixed_fies". Tidying one here would drop the original key from the list.
    static const QStringList keys{
        "my_account", "account", "Enter username", "Save changes?", "Submit", "cancel", "complete_your_data",
        "fill_the requested_data_so_you_can_access_app_features", "profile_image", "user_name", "save",
        "login", "provide_phone_number_to_access_admin_panel", "phone", "otp", "resend_code?", "verify_otp",
        "Send_otp", "dashboard", "total_revenue", "today_sales", "on_delivery", "website_visits", "revenue",
        "target", "last_week", "last_month", "product_comparison", "product", "Product", "trending_products",
        "view_all", "id", "name", "price", "stock", "action", "customers", "balance", "orders", "workspace",
        "workspaces", "manage_workspace", "add_branch", "add_user", "received", "sent", "Has Main Price List",
        "Active", "verified", "total_orders", "submitted_orders", "pickup_orders", "processing_orders",
        "canceled_orders", "pending_orders", "finished_orders", "Orders", "price_lists", "operations",
        "master_tests", "add_master_test", "Workspaces", "user", "platform_users", "search", "create_branch",
        "edit_branch", "general", "branch_name", "workspace_name", "create_price_list", "price_list_name",
        "user_phone", "create", "save_edits", "create_user", "edit_user", "close", "masterTest_name",
        "masterTests", "create_masterTest", "export_excel", "import excel", "Picked_test", "commission_fies",
        "fixed_fies", "duration_in_days", "instructions", "add_test_pricing", "price_list_details",
        "edit_test_pricing", "service_fees_percent", "minimum_fees", "is_main_priceList", "is_active",
        "duration", "fixed_fees", "commission_Fees", "active", "edit", "createWorkspace", "created_at",
        "last_order_at", "no_workspace_with_this_name_found", "Created_at", "edit_platform_user",
        "create_platform_user", "user_type", "must_pick_type", "phone_number", "loading", "update", "branch",
        "status", "created_by", "create_at", "patient", "view", "service_fees",
        "no_tests_with_this_name_found", "un_defined",
        // asked for by the left menu
        "add_workspace",
        // accessible names and tooltips of the interface kit
        "previous_page", "next_page", "rows_per_page", "select_all", "picture", "enlarge_picture",
        "close_menu", "choose_a_file", "choose_a_folder",
        // the account menu's problem report and the notifications of exports
        "report_a_problem", "report_a_problem_intro", "report_saved", "report_not_saved", "export_saved",
        "export_failed", "open_file", "show_in_folder"};
    // The reference stays valid until the program's statics are destroyed, so callers may keep it
    // without copying.
    return keys;
}

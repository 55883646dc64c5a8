#pragma once

class CompleteAccDataController;
class QWidget;

// Shows the account controller's outcomes as snack bars in the page's window.
void showAccountSnackBars(CompleteAccDataController *controller, QWidget *page);

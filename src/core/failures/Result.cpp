#include "core/failures/Result.h"

#include "core/exceptions/AppException.h"
#include "core/exceptions/FormatException.h"
#include "core/exceptions/TimeoutException.h"

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.toString();
    } catch (const TimeoutException &e) {
        return e.toString();
    } catch (const FormatException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

/*
 * Turns a captured exception into a text that can be shown. errorText rethrows it to learn its
 * type, uses the exception's own text for the known types, and passes other what() texts through
 * readable().
 */
#include "core/failures/Result.h"

#include "records/exceptions/AppException.h"
#include "records/exceptions/FormatException.h"
#include "records/exceptions/TimeoutException.h"

namespace {

// A bare class name ("std::bad_function_call") or an empty text tells the
// administrator nothing; such a text is put inside a sentence.
QString readable(const QString &what) {
    const QString trimmed = what.trimmed();
    if (trimmed.isEmpty() || trimmed == u"null")
        return QStringLiteral("Something went wrong, and the error said nothing more.");
    // A text without a blank is taken for a bare name, so "timeout" is wrapped too.
    if (!trimmed.contains(u' '))
        return QStringLiteral("Something went wrong inside the console (%1).").arg(trimmed);
    return what;
}

} // namespace

QString errorText(std::exception_ptr error) {
    try {
        // Rethrowing needs a non-null pointer. The first matching handler wins, so std::bad_alloc
        // must stay ahead of its base std::exception.
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.toString();
    } catch (const TimeoutException &e) {
        return e.toString();
    } catch (const FormatException &e) {
        return e.toString();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("There was not enough memory to finish the operation.");
    } catch (const std::exception &e) {
        return readable(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("Something went wrong, and the error said nothing more.");
    }
}

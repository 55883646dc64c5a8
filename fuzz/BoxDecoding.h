#pragma once

#include "core/codecs/download/DownloadCodecs.h"
#include "core/codecs/user/UserCodecs.h"
#include "core/database/BoxReader.h"
#include "core/database/BoxTraits.h"
#include "core/database/BoxWriter.h"
#include "records/download/DownloadItem.h"
#include "records/exceptions/FormatException.h"
#include "records/user/UserModel.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

// The box store's decoding of one stored value (without its envelope), as
// BoxStoreClient::decode does it: one value, nothing after it, converted to
// the type the caller asks for. Every record codec the console registers is
// known.
class BoxDecoding {
public:
    BoxDecoding() {
        registerUserCodecs(m_registry);
        registerDownloadCodecs(m_registry);
    }

    // Decodes `encoded` as the type chosen by `selector`; a value that
    // decodes must write back to bytes that decode to the same bytes again.
    // Refusals are FormatException; anything else escapes to libFuzzer.
    void decode(quint8 selector, const QByteArray &encoded) const {
        try {
            switch (selector % 5) {
            case 0:
                roundTrip(as<UserModel>(encoded));
                break;
            case 1:
                roundTrip(as<QList<DownloadItem>>(encoded));
                break;
            case 2:
                roundTrip(as<DownloadItem>(encoded));
                break;
            case 3:
                roundTrip(as<QString>(encoded));
                break;
            case 4:
                roundTrip(as<bool>(encoded));
                break;
            }
        } catch (const FormatException &) {
        }
    }

private:
    template <class T> T as(const QByteArray &encoded) const {
        BoxReader reader(encoded, &m_registry);
        const BoxValue value = reader.readValue();
        reader.expectEnd();
        return boxValueAs<T>(value);
    }

    template <class T> QByteArray written(const T &value) const {
        BoxWriter writer(&m_registry);
        writer.writeTyped(value);
        return writer.data();
    }

    // What the store writes for a value it has read must read back, and
    // write the same bytes again.
    template <class T> void roundTrip(const T &value) const {
        const QByteArray first = written(value);
        T again;
        try {
            again = as<T>(first);
        } catch (const FormatException &error) {
            std::fprintf(stderr, "a written value does not read back: %s\n", error.what());
            std::abort();
        }
        if (written(again) != first) {
            std::fprintf(stderr, "a value read back writes other bytes\n");
            std::abort();
        }
    }

    BoxCodecRegistry m_registry;
};

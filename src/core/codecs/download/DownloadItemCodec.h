#pragma once

#include "core/database/BoxCodec.h"
#include "records/download/DownloadItem.h"

// Stores a DownloadItem as four fields, in this order: 0 fileName, 1 id
// (texts), 2 failedMsg, 3 path (text or absent).
class DownloadItemCodec final : public BoxRecordCodec<DownloadItem> {
public:
    static constexpr int kTypeId = 3;
    DownloadItemCodec()
        : BoxRecordCodec(kTypeId) {}

protected:
    void writeRecord(BoxWriter &writer, const DownloadItem &item) const override;
    DownloadItem readRecord(BoxReader &reader) const override;
};

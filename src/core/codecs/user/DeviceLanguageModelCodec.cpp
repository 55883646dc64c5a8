/*
 * Maps a language to one byte and back; both directions test for AR alone, so a further language
 * would be stored as EN.
 */
#include "core/codecs/user/DeviceLanguageModelCodec.h"

#include "core/database/BoxReader.h"
#include "core/database/BoxWriter.h"

void DeviceLanguageModelCodec::writeRecord(BoxWriter &writer, const DeviceLanguageModel &language) const {
    writer.writeByte(language == DeviceLanguageModel::AR ? 1 : 0);
}

DeviceLanguageModel DeviceLanguageModelCodec::readRecord(BoxReader &reader) const {
    return reader.readByte() == 1 ? DeviceLanguageModel::AR : DeviceLanguageModel::EN;
}

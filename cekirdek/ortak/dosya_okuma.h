#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dosya_okuma {

// A picked file's bytes, read only when it holds at most `azami` bytes: a
// larger file is refused unread (`cokBuyuk` then set), so a stray huge
// file never reaches memory. None also when it cannot be read.
std::optional<QByteArray> oku(const QString &yol, qint64 azami, bool *cokBuyuk = nullptr);

} // namespace dosya_okuma

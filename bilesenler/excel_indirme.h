#pragma once

// The one way a generated workbook reaches the user: built first, a place
// chosen, the download logged on the server, and only then written.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

class QWidget;
class SoftButton;

namespace dosya_kaydi {

// Asks where to save: the proposed name already carries the extension, so
// the dialog's own overwrite question covers the file really written.
// Completes with the chosen path, or none when cancelled.
using KayitPenceresi = std::function<QCoro::Task<std::optional<QString>>(
    QWidget *baglam, QString baslik, QString onerilenAd, QString uzanti, QString suzgec)>;

// The dialog in use; tests put their own in its place.
KayitPenceresi &kayitPenceresi();

// The name with ".uzanti" appended unless it already ends so (any case).
QString uzantili(const QString &ad, const QString &uzanti);

// The path to write for a name chosen in the save dialog, the extension
// appended when missing. The dialog asked only about the name as typed (a
// name with a dot of its own gets no suffix from it), so replacing a file
// that exists under the appended name is asked here. Completes with none
// when the user keeps that file.
QCoro::Task<std::optional<QString>> yazilacakYol(QWidget *baglam, QString secilen, QString uzanti);

// Writes the bytes through a temporary file that replaces the target only
// when all of it is on disk; gives the error text on failure.
std::optional<QString> yaz(const QString &yol, const QByteArray &bayt);

} // namespace dosya_kaydi

namespace excel_indirme {

// Never raises: every failure ends in a notification on `baglam`.
QCoro::Task<> excelVer(QWidget *baglam, QString onerilenAd, nlohmann::ordered_json kayit,
                       std::function<QByteArray()> kurucu);

// The students of one list (a list key) or of all (none) as a workbook,
// through `excelVer`. Never raises; reports a failed load and an empty list.
QCoro::Task<> ogrenciListesiniIndir(QWidget *baglam, std::optional<QString> liste);

// The file base name of a student-list download.
QString ogrenciListesiAdi(const std::optional<QString> &liste);

// The report tabs' "Excel al" button; without an action it is disabled.
SoftButton *excelDugmesi(std::function<void()> eylem, QWidget *ebeveyn = nullptr);

} // namespace excel_indirme

#pragma once

// What the exam-seating pages share: the page frame with its back button,
// title and actions, pushing a page and waiting for it to close, and small
// label and button makers.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/kelebek/kelebek_modeli.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>
#include <type_traits>
#include <nlohmann/json.hpp>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

// A page of the section: back, title and actions in a bar, the body below.
class KelebekSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit KelebekSayfasi(const QString &baslik, QWidget *ebeveyn = nullptr);

    void setBaslik(const QString &baslik);
    QString baslik() const;
    QHBoxLayout *eylemler() const { return eylemler_; }
    // Puts a new body in place of the old one, which is deleted.
    void govdeAyarla(QWidget *govde);
    QWidget *govde() const { return govde_; }
    // Leaves the section's stack (or closes the window outside a shell).
    void kapat();

private:
    QLabel *baslik_;
    QHBoxLayout *eylemler_;
    QVBoxLayout *duzen_;
    QWidget *govde_ = nullptr;
};

namespace kelebek_ortak {

// One server call of a screen's write. Named before it is awaited: GCC 12
// destroys a lambda temporary of a co_await expression twice.
using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;
// A write made of several calls (a read before it), giving the answer.
using Is = std::function<QCoro::Task<Json>()>;

// The service answered that the record asked for is not there (any more):
// another administrator deleted it.
bool kayitYok(std::exception_ptr hata);

// Runs one write: hands the answer to `al` (which may raise when it cannot
// read it) and shows `basari`; a failure shows its text in red, and an
// answer that the record is gone runs `gitti` after it, so that the screen
// shows what the service holds now. Nothing is shown once `ekran` has gone.
// True when the write was taken.
QCoro::Task<bool> yaz(QWidget *ekran, Cagri cagri, std::optional<QString> basari, std::function<void(const Json &)> al,
                      std::function<void()> gitti = {});
// The same for a write that `is` runs.
QCoro::Task<bool> yaz(QWidget *ekran, Is is, std::optional<QString> basari, std::function<void(const Json &)> al,
                      std::function<void()> gitti = {});

// What a whole-record write of the setup came to.
enum class Yazim { yazildi, vazgecildi, yenidenYuklendi, olmadi };

// Makes a whole-record write from what the screen shows when it is called.
using YazmaYapici = std::function<ButunKayit::Yazma()>;

// Writes a whole record the one way there is (`ButunKayit`, asking with
// `ortak::cakismaSor` over `ekran`, which owns `kayit`). The write is the
// one `yap` makes at the press; when the user saves over a colleague's
// change in the question, `yap` makes it again as the user confirms, from
// what the screen shows then. With `taze` the screen takes the service's
// copy before the question.
QCoro::Task<ButunKayit::Sonuc> sorarakYaz(QWidget *ekran, ButunKayit &kayit, YazmaYapici yap,
                                          std::function<void(const Json &)> taze = {});

// Writes a whole record of the setup with `sorarakYaz`, the screen taking
// the service's copy (`taze`) before the user is asked, so that the
// question stands over what the service holds now and, whatever the
// answer, the screen shows it; "Yeniden yükle" hands it the copy read at
// that choice. The answer of the write goes to `al`, becomes the record's
// loaded copy, and shows `basari`; a failure shows its text in red.
// Nothing is shown once `ekran` has gone.
QCoro::Task<Yazim> butunYaz(QWidget *ekran, ButunKayit &kayit, YazmaYapici yap, QString basari,
                            std::function<void(const Json &)> al, std::function<void(const Json &)> taze);
// The PUT of `govde` (what the screen shows when called) to `yol`.
YazmaYapici putYapici(QString yol, std::function<Json()> govde);

// The exam-seating students; raises when they cannot be loaded or read.
QCoro::Task<QList<KelebekOgrenci>> ogrencileriAl();

// Runs a load for a screen's action; a failure shows its text in red on
// `ekran` (while it is there) and gives none, and an answer that the record
// is gone runs `gitti` after it.
template <typename T>
QCoro::Task<std::optional<T>> yukle(QWidget *ekran, std::function<QCoro::Task<T>()> is,
                                    std::function<void()> gitti = {})
{
    QPointer<QWidget> ben = ekran;
    bool yok = false;
    try {
        T deger = co_await is();
        co_return deger;
    } catch (...) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(std::current_exception()), true);
        yok = kayitYok(std::current_exception());
    }
    if (ben && yok && gitti)
        gitti();
    co_return std::nullopt;
}

// Opens a dialog window-modally and, when it is accepted, gives what `oku`
// reads from it; none when it is cancelled or goes.
template <typename Pencere, typename Okuyucu>
auto diyalogSonucu(Pencere *pencere, Okuyucu oku)
    -> QCoro::Task<std::optional<std::invoke_result_t<Okuyucu, Pencere &>>>
{
    QPointer<Pencere> p = pencere;
    const int sonuc = co_await ortak::pencereSonucu(p);
    if (!p)
        co_return std::nullopt;
    p->deleteLater();
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    co_return oku(*p);
}

// A dialog whose search field keeps the keyboard: it has it when the dialog
// shows, and a click on the dialog's list or buttons leaves it there, so a
// late second press of the double click that opened the dialog does not
// take the letters typed next. The list is still reached with Tab. Controls
// built later (rows drawn again) go through `tiklamaOdaksiz`.
void aramaOdakta(QDialog *pencere, QWidget *arama);
void tiklamaOdaksiz(QWidget *denetim);

// A word-wrapping plain-text label in the program's font, in a text colour
// of the theme that follows a switch of the theme, or in a colour of its own.
QLabel *etiket(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn,
               ortak::TemaRengi rol = ortak::TemaRengi::yazi);
QLabel *etiket(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn, const QColor &renk);
// A scrolling area around a column; gives the column's layout.
QVBoxLayout *kaydirmali(QWidget *ebeveyn, int kenar = 24);
} // namespace kelebek_ortak

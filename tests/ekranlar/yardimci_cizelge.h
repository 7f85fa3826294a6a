#pragma once

// What the timetable screens' tests share: a signed-in session over the fake
// service with a section stack to open pages on, and the answering of the
// screens' dialogs.

#include "bilesenler/bolum_yigini.h"
#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "yardimci_ortam.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class DersCizelgesi;
class DersCizelgesiEkrani;

struct CizelgeOrtami
{
    EkranOrtami o;
    // The stack's first screen; the screens under test open over it.
    QWidget *taban = nullptr;
    std::unique_ptr<BolumYigini> yigin;

    CizelgeOrtami();
    // The school of real size.
    explicit CizelgeOrtami(EkranOrtami::BuyukOkul);
    ~CizelgeOrtami();

    SahteSunucu::Json &program(const QString &id);
    // The requests of the timetable endpoints with the method, in order.
    QList<SahteSunucu::Kayit> programIstekleri(const QString &yontem) const;
    QWidget *ustSayfa() const { return yigin->ustSayfa(); }

private:
    void ac();
};

// The editor of a timetable of the fake service, opened over the stack
// (the autumn timetable unless told otherwise).
struct AcikEditor
{
    CizelgeOrtami c;
    DersCizelgesiEkrani *ekran = nullptr;

    explicit AcikEditor(const QString &id = QStringLiteral("p-guz"));
    // The autumn timetable of the school of real size.
    explicit AcikEditor(EkranOrtami::BuyukOkul);
    bool yuklendi() const;
    QString bildirim() const;
    QList<SahteSunucu::Kayit> istekler(const QString &yontem) const { return c.programIstekleri(yontem); }
    DersCizelgesi *cizelge() const;
    // Each click comes later than a double click's second press would: the
    // grid takes two presses on one card that close together for one click.
    void tikla(const QString &satir, const Hucre &hucre) const;
    void kartaTikla(const QString &satir, qsizetype indeks) const;
};

// The visible dialog of the type (and object name), none when none is open.
template<typename T = QDialog>
T *acikPencere(QWidget *kok, const QString &ad = {})
{
    for (T *d : kok->window()->findChildren<T *>(ad))
        if (d->isVisible())
            return d;
    return nullptr;
}

// Waits for the text form, fills and confirms it; false when none opens.
bool metinFormunuDoldur(QWidget *kok, const QStringList &metinler);
// Waits for the question and answers it; false when none opens.
bool soruyuYanitla(QWidget *kok, bool evet);
// The JSON body of a request.
SahteSunucu::Json govdesi(const SahteSunucu::Kayit &k);

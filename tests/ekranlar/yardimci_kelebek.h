#pragma once

// The exam-seating section signed in against the fake service, and the
// small steps its tests share.

#include "ekranlar/kelebek/kelebek_ekrani.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "bilesenler/bolum_yigini.h"
#include "yardimci_ortam.h"

#include <QDialog>
#include <QPointer>
#include <QTest>

#include <memory>

class QPushButton;

struct KelebekOrtami
{
    EkranOrtami o;
    KelebekEkrani *ekran = nullptr;
    std::unique_ptr<BolumYigini> yigin;

    // Signs in, opens the section and waits for the setup; of the school of
    // real size with `EkranOrtami::buyukOkul`.
    KelebekOrtami();
    explicit KelebekOrtami(EkranOrtami::BuyukOkul);
    ~KelebekOrtami();

    SahteSunucu::Json &kelebek() { return o.sunucu.veri()["kelebek"]; }
    // The last notification's text on the window.
    QString bildirim() const;
    // Answers the open confirmation; false when none is open.
    bool soruyuYanitla(bool evet);
    // The open dialog of a class, waiting for it to appear.
    template <typename T>
    T *diyalog()
    {
        T *d = nullptr;
        for (int i = 0; i < 200 && !d; ++i) {
            for (T *aday : yigin->findChildren<T *>()) {
                if (aday->isVisible())
                    d = aday;
            }
            if (!d)
                QTest::qWait(10);
        }
        return d;
    }
    // The requests of a method on a path.
    QList<SahteSunucu::Kayit> istekler(const QString &yontem, const QString &yol) const;
    static Json govde(const SahteSunucu::Kayit &kayit);
    // Deletes the widgets a rebuild left for deletion, so that a search by
    // name finds only the new ones.
    static void silinenleriBitir();

private:
    void ac();
};

// The section with the session screens and the form opened over it.
struct SinavOrtami : KelebekOrtami
{
    using KelebekOrtami::KelebekOrtami;

    // The top page once it is of the class, waiting for it.
    template <typename T>
    T *sayfa()
    {
        for (int i = 0; i < 500; ++i) {
            if (auto *s = qobject_cast<T *>(yigin->ustSayfa()))
                return s;
            QTest::qWait(10);
        }
        return nullptr;
    }

    // Opens a session from the exams tab and waits for it.
    KelebekSinavEkrani *sinavAc(const char *id);
    // A button of `w` by name, among the widgets of the latest rebuild only.
    static QPushButton *dugme(QWidget *w, const char *ad);
};

// `ek` rooms of a 3×5×2 grid, "e0" on, as the setup or a session lists them.
void salonlarEkle(SahteSunucu::Json &salonlar, int ek, bool oturumda);
// Thousands of extra rooms, and a couple of hundred scrolled to the end.
void cokSalonSatirlari();

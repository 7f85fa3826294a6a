#pragma once

// The editor's "Veriler" mode: the timetable's own data in six sections
// (bells, lessons, sections, teachers, rooms, assignments). It works on the
// editor's document in place and reports each accepted change once through
// the editor's hook; a cancelled dialog or a refused input changes nothing
// and reports nothing. The operations on the data are its base's; the view
// lists the data and starts them.

#include "cekirdek/ders_programi/veri_satirlari.h"
#include "ekranlar/ders_programi/ders_verileri_islemleri.h"
#include "ekranlar/ders_programi/zil_saatleri_sayfasi.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

enum class CizelgeIkonu;
class CipAkisi;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class VeriListesi;

class DersVerileri : public QWidget, public VeriIslemleri
{
    Q_OBJECT
public:
    // `zilKaynagi`: what the bell times page asks of the editor.
    DersVerileri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar,
                 std::function<void()> degistiKancasi, ZilKaynagi zilKaynagi = {}, QWidget *ebeveyn = nullptr);

    // Shows the document as it stands now; the section, the search and the
    // filter stay.
    void yenile();

    VeriBolumu secili() const { return secili_; }
    // Shows the section with an empty search.
    void sec(VeriBolumu bolum);
    // The search's name key.
    const QString &arama() const { return arama_; }
    const std::optional<QString> &subeSuzgeci() const { return subeSuzgeci_; }
    void subeSuzgeciSec(const std::optional<QString> &suzgec);

    // The shown controls, for tests.
    QListWidget *bolumListesi() const { return bolumler_; }
    VeriListesi *liste() const { return liste_; }
    QLineEdit *aramaAlani() const { return aramaAlani_; }
    QString baslikMetni() const;
    QString ipucuMetni() const;
    QPushButton *dugme(const QString &ad) const;
    ZilSaatleri *zilSaatleri() const;
    QComboBox *suzgecSecici() const { return suzgec_; }
    QString suzgecOzeti() const;
    CipAkisi *binaCipleri() const { return binalar_; }

private:
    // The change report: the view shows the change, then the editor hears of it.
    void degisti();

    void bolumuKur();
    void satirlariYenile();
    void suzgeciKur();
    void suzgecOzetiniYaz();
    void binalariKur();
    void aramaDegisti(const QString &metin);
    void eylem(const QString &id, SatirEylemi eylem);
    QPushButton *eylemDugmesi(const QString &ad, const QString &metin, bool dolu, CizelgeIkonu ikon,
                              std::function<void()> islem);

    std::function<void()> degistiKancasi_;
    ZilKaynagi zilKaynagi_;

    VeriBolumu secili_ = VeriBolumu::atamalar;
    QString arama_;

    QListWidget *bolumler_;
    QStackedWidget *sayfalar_;
    QWidget *zilYeri_;
    QPointer<ZilSaatleri> zil_;
    QLabel *baslik_;
    QHBoxLayout *eylemler_;
    QLabel *ipucu_;
    QLineEdit *aramaAlani_;
    QWidget *suzgecSatiri_;
    QComboBox *suzgec_;
    QStringList suzgecSubeleri_;
    QLabel *suzgecOzeti_;
    CipAkisi *binalar_;
    VeriListesi *liste_;
};

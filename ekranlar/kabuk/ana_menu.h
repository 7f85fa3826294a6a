#pragma once

#include "cekirdek/kabuk/ana_sayfa.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AnaSayfaVerisi;
class CekerekYenileme;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QWindow;
class Tazelenir;

// One module card: picture, lock, title, description and the day's status;
// a click switches the shell to the card's section.
class ModulKarti : public QWidget
{
    Q_OBJECT
public:
    explicit ModulKarti(const ana_menu::ModulKartiBilgisi &bilgi, QWidget *ebeveyn = nullptr);
    const ana_menu::ModulKartiBilgisi &bilgi() const { return bilgi_; }
    // What a later summary or profile says of the same card, shown in place.
    void bilgiAyarla(const ana_menu::ModulKartiBilgisi &bilgi);
    // The caption shown at the bottom when there is no status text.
    QString altYazi() const { return altYazi_; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void enterEvent(QEnterEvent *olay) override;
    void leaveEvent(QEvent *olay) override;

private:
    ana_menu::ModulKartiBilgisi bilgi_;
    QString altYazi_;
    bool uzerinde_ = false;
};

// Cards in rows of three from 640 logical pixels of width, else of two; the
// cards of a row are equally wide and as high as the tallest. The grid places
// its cards itself, from the width it is given, so that the columns and the
// heights never belong to an older width.
class Izgara : public QWidget
{
    Q_OBJECT
public:
    explicit Izgara(const QList<ana_menu::ModulKartiBilgisi> &kartlar, QWidget *ebeveyn = nullptr);
    static int sutunSayisi(int genislik);
    static constexpr int aralik = 12;
    int sutun() const { return sutun_; }
    QList<ModulKarti *> kartlar() const { return kartlar_; }
    // Shows the cards' new texts on the cards shown, when they are the same
    // cards in the same order; false when the grid must be built anew.
    bool guncelle(const QList<ana_menu::ModulKartiBilgisi> &kartlar);
    bool hasHeightForWidth() const override;
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    // Each card's place at a width, in card order.
    QList<QRect> yerler(int genislik) const;
    void yerles();
    QList<ModulKarti *> kartlar_;
    int sutun_ = 0;
};

// The home page: greeting, today's duties, warnings and the module cards.
class AnaMenu : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds tazelemeSuresi{180};
    using Saat = std::function<QDateTime()>;

    explicit AnaMenu(QWidget *ebeveyn = nullptr);
    ~AnaMenu() override;

    AnaSayfaVerisi *veri() const { return veri_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    // Pulling the page down at its top reloads the profile and the summary.
    CekerekYenileme *cekme() const { return cekme_; }
    // The clock behind the greeting, the roll-call choice and the hidden
    // time (tests set their own).
    void saatAyarla(Saat saat);

    // The window's lifecycle: hidden, and shown again.
    void gizlendi();
    void gosterildi();

    QStringList uyariMetinleri() const;
    QList<ModulKarti *> modulKartlari() const;
    QList<ModulKarti *> yonetimKartlari() const;
    QString selamMetni() const;
    QString adMetni() const;

protected:
    void showEvent(QShowEvent *olay) override;

private:
    void insa();
    void pencereyiIzle();
    // The parts of the page, made once the profile is there; a later build
    // changes what they show in place.
    void iskeletiKur();
    void karsilamayiKur(const Profil &profil);
    void uyarilariKur(const QList<ana_menu::Uyari> &uyarilar);
    // After a build changed the page while it was in view: the "Modüller"
    // heading, and the cards under it, back where they stood (`onceY` in the
    // page, the view scrolled to `onceDeger`).
    void kartlariYerindeTut(int onceY, int onceDeger);

    AnaSayfaVerisi *veri_;
    Tazelenir *tazelenir_;
    CekerekYenileme *cekme_;
    Saat saat_;
    std::optional<QDateTime> gizlendigiAn_;
    QPointer<QWindow> izlenen_;
    QStackedLayout *kok_;
    QWidget *yukleniyor_;
    QScrollArea *kaydirma_;
    QWidget *icerik_ = nullptr;
    QWidget *sutun_ = nullptr;
    QWidget *karsilama_ = nullptr;
    QString karsilamaAnahtari_;
    QWidget *modullerBasligi_ = nullptr;
    Izgara *moduller_ = nullptr;
    QWidget *yonetimBolumu_ = nullptr;
    Izgara *yonetim_ = nullptr;
    // The warning boxes sit at the foot of their column: the room a box
    // leaves stays above the others until the page is made again.
    QWidget *uyarilar_ = nullptr;
    QList<std::pair<ana_menu::Uyari, QWidget *>> uyariKutulari_;
    QString selam_;
    QString ad_;
};

#pragma once

#include "cekirdek/kabuk/ana_sayfa.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AnaSayfaVerisi;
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
    bool hasHeightForWidth() const override;
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    // Each card's place at a width, in card order.
    QList<QRect> yerler(int genislik) const;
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

    AnaSayfaVerisi *veri_;
    Tazelenir *tazelenir_;
    Saat saat_;
    std::optional<QDateTime> gizlendigiAn_;
    QPointer<QWindow> izlenen_;
    QStackedLayout *kok_;
    QWidget *yukleniyor_;
    QScrollArea *kaydirma_;
    QWidget *icerik_ = nullptr;
    Izgara *moduller_ = nullptr;
    Izgara *yonetim_ = nullptr;
    QWidget *uyarilar_ = nullptr;
    QString selam_;
    QString ad_;
};

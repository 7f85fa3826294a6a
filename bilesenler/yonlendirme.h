#pragma once

#include "cekirdek/ortak/yonlendirme_durumu.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The handle of a control a guided tour points at. The screen keeps one per
// target for its whole life and wraps the control with `sar`.
class YonlendirmeHedefi
{
public:
    QWidget *sar(QWidget *denetim);
    // The control while it is on screen; none otherwise.
    QWidget *baglam() const;

private:
    QPointer<QWidget> denetim_;
};

// One balloon of a tour.
struct YonlendirmeAdimi
{
    const YonlendirmeHedefi *hedef = nullptr;
    QString baslik;
    QString metin;
};

// A tour balloon: title, explanation, "Bir daha gösterme", the step counter
// and the main button, with an arrow towards the target.
class Balon : public QWidget
{
    Q_OBJECT
public:
    Balon(const YonlendirmeAdimi &adim, int sira, int toplam, bool altta, double okKonumu, double genislik,
          QWidget *ebeveyn = nullptr);

    static constexpr int okYuksekligi = 10;
    QPushButton *ileriDugmesi() const { return ileri_; }
    QPushButton *birDahaDugmesi() const { return birDaha_; }
    QToolButton *kapatDugmesi() const { return kapat_; }
    QLabel *sayac() const { return sayac_; }

Q_SIGNALS:
    void ileri();
    void kapat();
    void birDahaGosterme();

protected:
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseDoubleClickEvent(QMouseEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;

private:
    bool altta_;
    double okKonumu_;
    QPushButton *ileri_;
    QPushButton *birDaha_;
    QToolButton *kapat_;
    QLabel *sayac_ = nullptr;
};

// A screen's guided-tour area: holds the screen's page, and once the screen
// is ready shows its tour (unless it was closed), balloon by balloon.
class YonlendirmeAlani : public QWidget
{
    Q_OBJECT
public:
    using Adimlar = std::function<QList<YonlendirmeAdimi>()>;

    YonlendirmeAlani(const QString &kimlik, bool hazir, Adimlar adimlar, QWidget *cocuk, QWidget *ebeveyn = nullptr);

    // The pause before the tour starts and the scrolling time; tests make
    // them instant.
    static std::chrono::milliseconds baslamaBeklemesi;
    static std::chrono::milliseconds kaydirmaSuresi;

    // Screens pass whether their content is ready; the tour may start only
    // while it is.
    void setHazir(bool hazir);

    QString kimlik() const { return kimlik_; }
    bool basladi() const { return basladi_; }
    int sira() const { return sira_; }
    const QList<YonlendirmeAdimi> &gosterilenAdimlar() const { return gosterilen_; }
    std::optional<YonlendirmeKonumu> konum() const { return konum_; }
    Balon *balon() const { return balon_; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    void dene();
    QCoro::Task<> basla();
    QCoro::Task<> adimaGit(int i);
    // Scrolls the pages around the target until it is in sight.
    QCoro::Task<> kaydir(QWidget *hedef);
    void bitir(bool kalici);
    void balonuYerlestir();

    QString kimlik_;
    bool hazir_;
    Adimlar adimlar_;
    bool basladi_ = false;
    QList<YonlendirmeAdimi> gosterilen_;
    int sira_ = 0;
    std::optional<YonlendirmeKonumu> konum_;
    QPointer<QWidget> hedef_;
    QList<QPointer<QWidget>> izlenenler_;
    QPointer<Balon> balon_;
};

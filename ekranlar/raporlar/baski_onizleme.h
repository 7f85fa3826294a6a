#pragma once

// The page on which every PDF is looked at before it is printed or saved:
// its pages, the layout controls that rebuild it, print and save.

#include "raporlar/pdf_raporlari.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPdfDocument;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedLayout;
class QVBoxLayout;

class BaskiOnizleme : public QWidget
{
    Q_OBJECT
public:
    // Builds the document for a layout; throws on failure.
    using BelgeIslemi = std::function<PdfSonucu(const PdfDuzeni &)>;

    BaskiOnizleme(QString ad, BelgeIslemi islem, bool cizelge, QWidget *ebeveyn = nullptr);
    ~BaskiOnizleme() override;

    // The layouts chosen in this run, by report type.
    static QHash<QString, PdfDuzeni> &hatirlanan();
    // The leading parts of a name up to the first that begins with a digit.
    static QString raporTuru(const QString &ad);

    // The texts beside the controls' headings.
    static QString kenarMetni(std::optional<double> kenarMm);
    static QString yaziMetni(double yazi);
    static QString satirMetni(double satir);

    const QString &tur() const { return tur_; }
    // The file name the document is printed or saved under.
    const QString &ad() const { return ad_; }
    const PdfDuzeni &taslak() const { return taslak_; }
    const PdfDuzeni &uygulanan() const { return uygulanan_; }
    const std::optional<PdfSonucu> &sonuc() const { return sonuc_; }
    const std::optional<QString> &hataMetni() const { return hata_; }
    bool kuruluyor() const { return kuruluyor_; }
    int kurulumSayisi() const { return sayac_; }
    // Pages of the shown document that have been drawn so far.
    int cizilenSayfa() const { return cizilen_; }

    void uygula(const PdfDuzeni &duzen);
    QCoro::Task<> yazdir();
    QCoro::Task<> kaydet();

Q_SIGNALS:
    // A build has ended (applied or failed).
    void kuruldu();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void kur(const PdfDuzeni &duzen);
    void paneliGuncelle();
    void sayfalariGoster();
    // The width of a page: the page area's, at most 1000.
    int sayfaGenisligi() const;
    // Sizes the pages to the page area and draws them again.
    void sayfalariBoyutla();
    void sonrakiSayfayiCiz(int sira);
    QWidget *panelKur();
    QSlider *kaydirac(int en, int enCok, std::function<PdfDuzeni::Degisiklik(int)> degisiklik);
    void kapat();

    QString ad_;
    BelgeIslemi islem_;
    bool cizelge_;
    QString tur_;
    PdfDuzeni taslak_;
    PdfDuzeni uygulanan_;
    std::optional<PdfSonucu> sonuc_;
    std::optional<bool> kendiYonu_;
    std::optional<QString> hata_;
    int sayac_ = 0;
    bool kuruluyor_ = false;
    bool yazdiriliyor_ = false;
    int cizilen_ = 0;
    int cizim_ = 0;

    QStackedLayout *alan_ = nullptr;
    QLabel *hataEtiketi_ = nullptr;
    QScrollArea *sayfaAlani_ = nullptr;
    QVBoxLayout *sayfaDuzeni_ = nullptr;
    QProgressBar *ilerleme_ = nullptr;
    QPdfDocument *belge_ = nullptr;
    QList<QPointer<QLabel>> sayfaEtiketleri_;

    QPushButton *dikey_ = nullptr;
    QPushButton *yatay_ = nullptr;
    QLabel *kenarDegeri_ = nullptr;
    QSlider *kenar_ = nullptr;
    QLabel *yaziDegeri_ = nullptr;
    QSlider *yazi_ = nullptr;
    QLabel *satirDegeri_ = nullptr;
    QSlider *satir_ = nullptr;
    QCheckBox *teblig_ = nullptr;
    QWidget *tebligAyrintisi_ = nullptr;
    QCheckBox *ayriSayfa_ = nullptr;
    QLabel *imzaDegeri_ = nullptr;
    QSlider *imza_ = nullptr;
    QPushButton *sifirla_ = nullptr;
    QLabel *bilgi_ = nullptr;
    QPushButton *yazdirDugmesi_ = nullptr;
    QPushButton *kaydetDugmesi_ = nullptr;
};

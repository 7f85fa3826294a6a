#pragma once

// The one workbook builder: a single sheet filled from the top down (title
// rows, headers, zebra data rows, notes, duty boxes, signatures), finished
// with A4 page setup, footer and repeated header rows, written as XLSX.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

namespace excel_raporlari {

// One cell style; the same options always give the same object.
struct Stil
{
    bool kalin = false;
    double boy = 10;
    std::optional<QColor> yazi;
    std::optional<QColor> zemin;
    bool orta = false;
    bool sag = false;
    bool sar = false;
    bool cerceve = true;

    QString anahtar() const;
};

const Stil *stil(const Stil &secenekler);

// A cell value: nothing, a whole number, a real number or a text.
class Deger
{
public:
    Deger() = default;
    Deger(int n) : v_(qint64(n)) {}
    Deger(qint64 n) : v_(n) {}
    Deger(double n) : v_(n) {}
    Deger(QString s) : v_(std::move(s)) {}
    Deger(const char *s) : v_(QString::fromUtf8(s)) {}

    bool bos() const;
    bool sayiMi() const { return v_.index() == 1 || v_.index() == 2; }
    QString metin() const;
    const std::variant<std::monostate, qint64, double, QString> &deger() const { return v_; }

private:
    std::variant<std::monostate, qint64, double, QString> v_;
};

// A school number as a numeric cell when it is a plain whole number.
Deger numara(const QString &metin);
QString excelAdi(const QString &taban, const QString &ilkGun, const std::optional<QString> &sonGun = std::nullopt);
QString tarih(const QString &gun);
QString tamTarih(const QDate &tarih);
QString gunAy(const QDate &tarih);
QString buyuk(const QString &metin);

// One student of the student-list workbook.
struct OgrenciListesiSatiri
{
    QString numara;
    QString ad;
    QString soyad;
    QString sinif;
    QString sinifGosterim;
    QString birim;
    QString kurum;
    std::optional<QString> cinsiyet;
    QString koy;
    QString oda;
    // The keys of the lists the student is on.
    QStringList listeler;
};

// The students of one list (`liste`, a list key) or of all (none) as a plain
// list: the school's lists in their order with their labels, whether the
// school has units. The rows are sorted by unit, grade, class and number.
QByteArray ogrenciListesiExcel(const QList<std::pair<QString, QString>> &okulListeleri, bool birimVar,
                               const std::optional<QString> &liste, QList<OgrenciListesiSatiri> ogrenciler);

// The same for any student record with the fields of the row and
// `listede(key)`.
template<typename O>
QByteArray ogrenciListesiExcel(const QList<std::pair<QString, QString>> &okulListeleri, bool birimVar,
                               const std::optional<QString> &liste, const QList<O> &ogrenciler)
{
    QList<OgrenciListesiSatiri> satirlar;
    satirlar.reserve(ogrenciler.size());
    for (const O &o : ogrenciler) {
        OgrenciListesiSatiri s{o.numara, o.ad, o.soyad, o.sinif, o.sinifGosterim(), o.birim, o.kurum, o.cinsiyet,
                               o.koy, o.oda, {}};
        for (const auto &l : okulListeleri) {
            if (o.listede(l.first))
                s.listeler.append(l.first);
        }
        satirlar.append(std::move(s));
    }
    return ogrenciListesiExcel(okulListeleri, birimVar, liste, std::move(satirlar));
}

} // namespace excel_raporlari

class Tablo
{
public:
    struct Secenekler
    {
        bool liste = false;
        bool tekSayfa = false;
        bool yatay = false;
    };
    struct NobetciKutusu
    {
        QString etiket;
        int genislik = 1;
        QStringList adlar;
    };
    struct Imza
    {
        QString mudurAdi;
        QString mudurUnvani;
        QString yardimciAdi;
    };
    struct SariliHucre
    {
        int satir;
        double genislik;
        QString metin;
    };
    using Stil = excel_raporlari::Stil;
    using Deger = excel_raporlari::Deger;

    explicit Tablo(QString sayfaAdi);
    Tablo(QString sayfaAdi, Secenekler secenekler);

    void ust(const QString &birinci, const QString &ikinci, const QString &ucuncu = QString());
    void genislikler(const std::vector<double> &genislikler);
    void basliklar(const std::vector<std::optional<QString>> &basliklar, bool tekrar = true);
    void grupluBasliklar(const QStringList &bastakiler, const std::vector<std::pair<QString, QStringList>> &gruplar,
                         const QStringList &sondakiler = {});
    void satir(const std::vector<Deger> &degerler, const std::set<int> &kalinSutunlar = {},
               const std::set<int> &sarili = {}, bool toplam = false);
    // A note row (the name "not" is a C++ keyword).
    void notSatiri(const QString &metin);
    int bosSatir();
    void nobetciKutulari(int baslangic, const std::vector<NobetciKutusu> &kutular);
    void imza(const Imza &imza);

    // Writes a value with a style at a column of the given row (the current
    // one when none); the row counter does not move.
    void yaz(int sutun, const Deger &deger, const Stil *stil, std::optional<int> hedefSatir = std::nullopt);
    // Merges a rectangle; a range that overlaps one merged before is left out.
    void birlestir(int ilkSatir, int ilkSutun, int sonSatir, int sonSutun);
    static QString h(int sutun, int satir);
    static int sutunNo(const QString &harfler);
    static QString sutunHarfi(int sutun);

    // Merges the title and note rows, sizes the wrapped rows and encodes the
    // workbook with its page setup; throws std::runtime_error on failure.
    QByteArray bayt();

    const QString &sayfaAdi() const { return sayfaAdi_; }
    const Secenekler &secenekler() const { return secenekler_; }

    int satirNo = 0;
    int sutunSayisi = 0;
    int veriSatiri = 0;
    QString baslik;
    std::vector<int> birlesikSatirlar;
    std::optional<std::pair<int, int>> tekrarSatirlari;
    std::vector<SariliHucre> sariliHucreler;
    std::map<int, double> satirYukseklikleri;
    std::vector<double> sutunGenislikleri;
    // The computer's day for the footer and the signature.
    QDate bugun = QDate::currentDate();

private:
    struct Hucre
    {
        Deger deger;
        const Stil *stil = nullptr;
    };
    struct Aralik
    {
        int ilkSatir, ilkSutun, sonSatir, sonSutun;
        bool ortusur(const Aralik &o) const;
        bool icerir(int satir, int sutun) const;
    };

    QString sayfaAdi_;
    Secenekler secenekler_;
    std::map<std::pair<int, int>, Hucre> hucreler_;
    std::vector<Aralik> birlesimler_;
};

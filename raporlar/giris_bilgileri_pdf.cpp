/*
 * Builds the PDF of sign-in cards, two across and five down on each A4 page. The function at the
 * end fetches the logo once, walks the accounts in tens and turns each account into a card; cards
 * are paired into rows, and the rows of one ten become one page. A card is a dashed box of fixed
 * size, so a long text is shrunk inside it and the cutting grid stays where it is.
 */
#include "raporlar/giris_bilgileri_pdf.h"

namespace giris_bilgileri_pdf {

namespace {

using namespace pdf;

using pdf_raporlari::gri;
constexpr double kenar = 24;
// Two widths make 547.28, the A4 width of 595.28 pt less 24 on both sides, and five heights fill
// the page height in the same way. A change to kenar therefore needs both card measures worked out
// again.
constexpr double kartGenisligi = 273.64;
constexpr double kartYuksekligi = 158.78;

// One line of a card, made smaller when it is long (a name of 80 letters);
// a text too long even then takes a second line instead of losing its end.
OgePtr tekSatir(const QString &yazi, const YaziStili &stil, double enKucuk)
{
    return kuculenMetin(yazi, stil, Qt::AlignLeft, 1, enKucuk);
}

// The label box has a fixed width, so the values of all three lines start at the same place. The
// value takes the rest of the row and may shrink from boyut down to 8.
OgePtr bilgi(const QString &etiket, const QString &deger, double boyut = 12)
{
    KutuStili etiketKutusu;
    etiketKutusu.genislik = 78;
    YaziStili degerStili = yaziStili(boyut, true);
    degerStili.harfAraligi = 0.6;
    KutuStili ust;
    ust.ic = QMarginsF(0, 3, 0, 0);
    return kutu(satir({{kutu(metin(etiket, yaziStili(8.5, false, gri)), etiketKutusu)},
                       {tekSatir(deger, degerStili, 8), 1}},
                      AnaHiza::Bas, Qt::AlignBottom),
                ust);
}

OgePtr kart(const RaporBasligi &cerceve, const std::optional<QImage> &logo, const QString &okulKodu, const Hesap &h)
{
    std::vector<SatirOgesi> bas;
    if (logo) {
        bas.push_back({std::make_shared<Resim>(*logo, QSizeF(22, 22))});
        bas.push_back({yatayBosluk(6)});
    }
    // The weight 1 gives the texts whatever width the logo leaves, or the whole row when there is
    // no logo.
    bas.push_back({sutun({tekSatir(cerceve.okulAdi, yaziStili(8, true, gri), 6),
                          metin(QStringLiteral("Kavrola giriş bilgileri"), yaziStili(8, false, gri))}),
                   1});
    YaziStili ogut = yaziStili(7.5, false, gri);
    ogut.satirAraligi = 1.5;
    KutuStili k;
    k.genislik = kartGenisligi;
    k.yukseklik = kartYuksekligi;
    k.ic = QMarginsF(14, 12, 14, 10);
    k.cerceve = 0.6;
    k.cerceveRengi = QColor(0x9E, 0x9E, 0x9E);
    k.kesikli = true;
    // The esnek() before the advice takes up the free height, which keeps that text at the bottom
    // edge of the card.
    return kutu(sutun({satir(std::move(bas), AnaHiza::Bas, Qt::AlignVCenter), bosluk(6),
                       tekSatir(h.ad, yaziStili(12.5, true), 8), bosluk(2),
                       bilgi(QStringLiteral("Okul kodu"), okulKodu),
                       bilgi(QStringLiteral("Kullanıcı adı"), h.kullaniciAdi),
                       bilgi(QStringLiteral("Şifre"), h.sifre, 13.5), esnek(),
                       metin(QStringLiteral("Uygulamayı Google Play ya da App Store'dan \"Kavrola\" adıyla indirin. "
                                            "İlk girişte şifrenizi değiştirin; bu kâğıdı kimseyle paylaşmayın."),
                             ogut)}),
                k);
}

} // namespace

pdf::PdfBelgesi girisBilgileriPdf(const RaporBasligi &cerceve, const QString &okulKodu, const QList<Hesap> &hesaplar)
{
    const std::optional<QImage> logo = pdf_raporlari::okulLogosu(cerceve);
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Kavrola giriş bilgileri"));
    belge.yazarAyarla(cerceve.okulAdi);
    // With 23 accounts the pages hold 10, 10 and 3 cards; with an empty list the loop adds no
    // page.
    for (qsizetype bas = 0; bas < hesaplar.size(); bas += 10) {
        std::vector<OgePtr> satirlar;
        const qsizetype son = std::min(bas + 10, hesaplar.size());
        for (qsizetype i = bas; i < son; i += 2) {
            std::vector<SatirOgesi> ikili{{kart(cerceve, logo, okulKodu, hesaplar[i])}};
            // An odd last account stands alone in its row, and its card keeps the fixed width.
            if (i + 1 < son)
                ikili.push_back({kart(cerceve, logo, okulKodu, hesaplar[i + 1])});
            satirlar.push_back(satir(std::move(ikili)));
        }
        belge.sayfaEkle(SayfaBicimi::a4(kenar), sutun(std::move(satirlar)));
    }
    return belge;
}

} // namespace giris_bilgileri_pdf

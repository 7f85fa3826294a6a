/*
 * Folds Turkish letters in names to plain Latin and builds two things on that folding: a
 * comparison form that keeps punctuation, and a dotted suggestion made of a-z, 0-9 and single
 * dots.
 */
#include "cekirdek/ortak/kullanici_adi.h"

namespace kullanici_adi {

namespace {

QChar harf(QChar c)
{
    switch (c.unicode()) {
    case u'ç': case u'Ç': return QLatin1Char('c');
    case u'ğ': case u'Ğ': return QLatin1Char('g');
    // Folded here, before the lower-casing in `ascii`, because the Unicode lower case of İ is an i
    // followed by a combining dot.
    case u'ı': case u'İ': case u'I': case u'î': case u'Î': return QLatin1Char('i');
    case u'ö': case u'Ö': return QLatin1Char('o');
    case u'ş': case u'Ş': return QLatin1Char('s');
    case u'ü': case u'Ü': case u'û': case u'Û': return QLatin1Char('u');
    case u'â': case u'Â': return QLatin1Char('a');
    default: return c;
    }
}

bool noktaliDegil(QChar c)
{
    return !((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
}

QString noktalariKirp(const QString &metin)
{
    qsizetype bas = 0;
    qsizetype son = metin.size();
    while (bas < son && metin[bas] == QLatin1Char('.'))
        ++bas;
    while (son > bas && metin[son - 1] == QLatin1Char('.'))
        --son;
    return metin.mid(bas, son - bas);
}

} // namespace

QString ascii(const QString &metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (QChar c : metin) {
        if (c.unicode() == 0x0307) // combining dot above
            continue;
        sonuc.append(harf(c));
    }
    return sonuc.toLower();
}

QString kullaniciAdiDuzelt(const QString &metin)
{
    QString bosluksuz = metin;
    bosluksuz.removeIf([](QChar c) { return c.isSpace(); });
    return ascii(bosluksuz);
}

QString kullaniciAdiOner(const QString &ad)
{
    const QString temel = ascii(ad);
    QString sonuc;
    bool noktada = false;
    for (QChar c : temel) {
        // A letter that `harf` does not fold also counts as a separator: "José Öz" gives "jos.oz",
        // the é and the space sharing one dot.
        if (noktaliDegil(c)) {
            if (!noktada)
                sonuc.append(QLatin1Char('.'));
            noktada = true;
        } else {
            sonuc.append(c);
            noktada = false;
        }
    }
    sonuc = noktalariKirp(sonuc);
    if (sonuc.size() <= 36)
        return sonuc;
    // The cut can fall right behind a dot, so the ends are trimmed again and the result can be
    // shorter than 36.
    return noktalariKirp(sonuc.left(36));
}

} // namespace kullanici_adi

/*
 * Plays the publisher for update tests by holding one key pair for the life of the object. The
 * public half goes out as base64 for the checking side, and the private half signs the text that
 * guncelleme::imzaMetni builds. The manifest overload for an installer derives name, digest and
 * size, then calls the overload for plain values. That one signs whatever it is given, so a test
 * can pair a valid signature with values that do not match a file.
 */
#pragma once

// The publishing side of the self-update tests: a fresh Ed25519 key pair
// that signs manifests the way the release process does.

#include "cekirdek/ortak/guncelleme.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <memory>

#include <openssl/evp.h>

class TestImzacisi
{
public:
    TestImzacisi()
    {
        EVP_PKEY *k = nullptr;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> baglam(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        if (baglam && EVP_PKEY_keygen_init(baglam.get()) == 1)
            EVP_PKEY_keygen(baglam.get(), &k);
        // anahtar_ takes ownership of the key here; the context served only to generate it and is
        // freed on return.
        anahtar_.reset(k);
    }

    QString acikAnahtar() const
    {
        unsigned char ham[32];
        // Goes in as the buffer's capacity and comes back as the bytes written. A raw Ed25519
        // public key is 32 bytes, which makes 44 base64 characters.
        std::size_t uzunluk = sizeof ham;
        EVP_PKEY_get_raw_public_key(anahtar_.get(), ham, &uzunluk);
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(ham), static_cast<qsizetype>(uzunluk)).toBase64());
    }

    QString imzala(const QByteArray &metin) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> baglam(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char imza[64];
        std::size_t uzunluk = sizeof imza;
        // The digest argument stays null because Ed25519 does its own hashing. It also needs the
        // whole message in one EVP_DigestSign call and cannot be fed in pieces.
        EVP_DigestSignInit(baglam.get(), nullptr, nullptr, nullptr, anahtar_.get());
        EVP_DigestSign(baglam.get(), imza, &uzunluk, reinterpret_cast<const unsigned char *>(metin.constData()),
                       static_cast<std::size_t>(metin.size()));
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(imza), static_cast<qsizetype>(uzunluk)).toBase64());
    }

    static QString dosyaAdi(const QString &surum)
    {
        return QStringLiteral("Kavrola-Yonetim-Kurulum-") + surum + QStringLiteral(".exe");
    }

    static QString ozet(const QByteArray &veri)
    {
        return QString::fromLatin1(QCryptographicHash::hash(veri, QCryptographicHash::Sha256).toHex());
    }

    // A manifest over the given values, signed as they stand.
    Json manifest(const QString &surum, const QString &dosya, const QString &sha256, qint64 boyut) const
    {
        return Json{{"surum", surum.toStdString()},
                    {"dosya", dosya.toStdString()},
                    {"sha256", sha256.toStdString()},
                    {"boyut", boyut},
                    {"imza", imzala(guncelleme::imzaMetni(surum, boyut, sha256).toUtf8()).toStdString()}};
    }

    // The manifest of an installer file.
    Json manifest(const QString &surum, const QByteArray &kurulum) const
    {
        return manifest(surum, dosyaAdi(surum), ozet(kurulum), kurulum.size());
    }

private:
    // The deleter is a function pointer, so it must be supplied here. Owning the key this way also
    // makes the class impossible to copy.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> anahtar_{nullptr, &EVP_PKEY_free};
};

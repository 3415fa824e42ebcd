/*
 * Turns passwords into self-describing Argon2id strings with libsodium and checks passwords
 * against them. Both operations first make sure the library is initialised, and fail if it is not.
 */
#include "platform/seguridad/Claves.h"

#include <sodium.h>

namespace plat {
namespace {
bool& costoMinimo() {
  static bool m = false;
  return m;
}
bool iniciaSodio() {
  // sodium_init answers 1 when already initialised, so only negatives are failures; the result is
  // kept for the whole run.
  static const bool ok = sodium_init() >= 0;
  return ok;
}
}  // namespace

void Claves::setCostoMinimo(bool minimo) { costoMinimo() = minimo; }

QString Claves::hash(const QString& clave) {
  if (!iniciaSodio()) return {};
  const QByteArray c = clave.toUtf8();
  char salida[crypto_pwhash_STRBYTES];
  // The costs and a random salt go into the string, so changing the cost leaves older hashes
  // verifiable, and equal passwords give different hashes.
  const auto ops = costoMinimo() ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const auto mem = costoMinimo() ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str_alg(salida, c.constData(), static_cast<unsigned long long>(c.size()), ops,
                            mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return QString::fromLatin1(salida);
}

bool Claves::verifica(const QString& clave, const QString& hashGuardado) {
  if (!iniciaSodio()) return false;
  const QByteArray h = hashGuardado.toLatin1();
  // The size must leave room for the terminating null within crypto_pwhash_STRBYTES.
  if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES || !h.startsWith("$argon2id$"))
    return false;
  const QByteArray c = clave.toUtf8();
  return crypto_pwhash_str_verify(h.constData(), c.constData(),
                                  static_cast<unsigned long long>(c.size())) == 0;
}

}  // namespace plat

// An independent signer and sealer of interface revisions on node's crypto and zlib, and
// RFC 8785 canonical JSON by the canonicalize package.
//   node content_peer.mjs canonical <values.json>   one canonical text per line, for each value
//   node content_peer.mjs sign <request.json>       writes a signed revision folder
//   node content_peer.mjs keypair <file>            writes an X25519 private key (hex) to the file, 0600,
//                                                   and prints the public key (hex)
//   node content_peer.mjs pixel <picture.png>       prints the centre pixel as rrggbb
// A sign request: {"out": dir, "projectId", "revisionId", "revision", "buildPublicKey": hex,
//   "files": [{"path", "content" (base64), "codec": "none"|"deflate", "encrypted": bool}]}.
// It prints {"rootId", "rootPublicKey"}: the root key to trust.
import canonicalize from 'canonicalize';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [mode, input] = process.argv.slice(2);

if (mode === 'keypair') {
  const pair = crypto.generateKeyPairSync('x25519');
  const privateRaw = Buffer.from(pair.privateKey.export({format: 'jwk'}).d, 'base64url');
  fs.writeFileSync(input, privateRaw.toString('hex'), {mode: 0o600});
  process.stdout.write(Buffer.from(pair.publicKey.export({format: 'jwk'}).x, 'base64url').toString('hex') + '\n');
  process.exit(0);
}

if (mode === 'pixel') {
  process.stdout.write(centrePixel(fs.readFileSync(input)) + '\n');
  process.exit(0);
}

// The centre pixel of an 8-bit RGB or RGBA PNG, unfiltered by hand.
function centrePixel(png) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const row = rows[Math.floor(height / 2)];
  const x = Math.floor(width / 2) * channels;
  return [row[x], row[x + 1], row[x + 2]].map((v) => v.toString(16).padStart(2, '0')).join('');
}

const request = JSON.parse(fs.readFileSync(input, 'utf8'));

if (mode === 'canonical') {
  for (const value of request) process.stdout.write(canonicalize(value) + '\n');
  process.exit(0);
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest();
const rawPublic = (key) => Buffer.from(key.export({format: 'jwk'}).x, 'base64url');
const x25519Public = (raw) =>
  crypto.createPublicKey({key: Buffer.concat([Buffer.from('302a300506032b656e032100', 'hex'), raw]), format: 'der', type: 'spki'});

function gcmSeal(key, plain) {
  const cipher = crypto.createCipheriv('aes-256-gcm', key, Buffer.alloc(12));
  return Buffer.concat([cipher.update(plain), cipher.final(), cipher.getAuthTag()]);
}

function sealProjectKey(recipientRaw, projectKey) {
  const ephemeral = crypto.generateKeyPairSync('x25519');
  const ephemeralRaw = rawPublic(ephemeral.publicKey);
  const shared = crypto.diffieHellman({privateKey: ephemeral.privateKey, publicKey: x25519Public(recipientRaw)});
  const info = Buffer.concat([Buffer.from('tovik-seal-v1'), ephemeralRaw, recipientRaw]);
  const key = Buffer.from(crypto.hkdfSync('sha256', shared, Buffer.alloc(0), info, 32));
  return Buffer.concat([ephemeralRaw, gcmSeal(key, projectKey)]);
}

const root = crypto.generateKeyPairSync('ed25519');
const leaf = crypto.generateKeyPairSync('ed25519');
const projectKey = crypto.randomBytes(32);
const issuedAt = new Date(Math.floor(Date.now() / 1000) * 1000);
const day = 24 * 3600 * 1000;

fs.mkdirSync(request.out, {recursive: true});
const files = [];
for (const file of request.files) {
  const content = Buffer.from(file.content, 'base64');
  const entry = {path: file.path, blobSha256: '', packSha256: '', size: content.length, codec: file.codec};
  let blob;
  if (file.encrypted === false) {
    blob = content;
    entry.packSha256 = sha256(content).toString('hex');
    entry.encrypted = false;
  } else {
    const pack = file.codec === 'deflate' ? zlib.deflateSync(content) : content;
    entry.packSha256 = sha256(pack).toString('hex');
    const info = Buffer.concat([Buffer.from('tovik-file-v1'), sha256(pack)]);
    const fileKey = Buffer.from(crypto.hkdfSync('sha256', projectKey, Buffer.alloc(0), info, 32));
    blob = gcmSeal(fileKey, pack);
  }
  entry.blobSha256 = sha256(blob).toString('hex');
  files.push(entry);
  const target = path.join(request.out, file.path);
  fs.mkdirSync(path.dirname(target), {recursive: true});
  fs.writeFileSync(target, blob);
}

const payload = {
  projectId: request.projectId,
  revisionId: request.revisionId,
  revision: request.revision,
  issuedAt: issuedAt.toISOString(),
  files,
  slices: {},
  sealedProjectKey: sealProjectKey(Buffer.from(request.buildPublicKey, 'hex'), projectKey).toString('hex'),
};
const certificate = {
  subjectKeyId: 'leaf-node',
  subjectPublicKey: rawPublic(leaf.publicKey).toString('hex'),
  issuerKeyId: 'root-node',
  notBefore: new Date(issuedAt.getTime() - day).toISOString(),
  notAfter: new Date(issuedAt.getTime() + 365 * day).toISOString(),
};
certificate.signature = crypto.sign(null, Buffer.from(canonicalize(certificate)), root.privateKey).toString('hex');
const manifest = {
  ...payload,
  chain: [certificate],
  signature: crypto.sign(null, Buffer.from(canonicalize(payload)), leaf.privateKey).toString('hex'),
};
fs.writeFileSync(path.join(request.out, '.manifest.json'), JSON.stringify(manifest));
process.stdout.write(JSON.stringify({rootId: 'root-node', rootPublicKey: rawPublic(root.publicKey).toString('hex')}) + '\n');

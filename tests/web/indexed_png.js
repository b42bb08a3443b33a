// Reads and writes the program's pictures: 8-bit palette PNGs whose pixel values
// are the attributes 0..15.

'use strict';

const fs = require('fs');
const zlib = require('zlib');

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunks(data) {
  const found = [];
  for (let at = signature.length; at + 8 <= data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    found.push({ type, body: data.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return found;
}

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the per-row filters of a one-byte-per-pixel image.
function unfilter(raw, width, height) {
  const pixels = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? pixels[y * width + x - 1] : 0;
      const up = y > 0 ? pixels[(y - 1) * width + x] : 0;
      const upLeft = x > 0 && y > 0 ? pixels[(y - 1) * width + x - 1] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`unknown PNG filter ${filter} in row ${y}`);
      pixels[y * width + x] = (row[x] + predictor) & 0xff;
    }
  }
  return pixels;
}

// { width, height, attributes: Buffer, palette: [[r, g, b], ...] }
function readIndexedPng(path) {
  const data = fs.readFileSync(path);
  if (!data.subarray(0, 8).equals(signature)) throw new Error(`${path}: not a PNG file`);
  const all = chunks(data);
  const header = all.find((chunk) => chunk.type === 'IHDR').body;
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  if (header[8] !== 8 || header[9] !== 3 || header[12] !== 0)
    throw new Error(`${path}: not an 8-bit, non-interlaced palette PNG`);
  const plte = all.find((chunk) => chunk.type === 'PLTE').body;
  const palette = [];
  for (let at = 0; at + 3 <= plte.length; at += 3) palette.push([plte[at], plte[at + 1], plte[at + 2]]);
  const compressed = Buffer.concat(all.filter((chunk) => chunk.type === 'IDAT').map((chunk) => chunk.body));
  const attributes = unfilter(zlib.inflateSync(compressed), width, height);
  return { width, height, attributes, palette };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buffer) {
  let c = 0xffffffff;
  for (const byte of buffer) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

function writeIndexedPng(path, width, height, attributes, palette) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 3;
  const raw = Buffer.alloc((width + 1) * height);
  for (let y = 0; y < height; ++y)
    Buffer.from(attributes.slice(y * width, (y + 1) * width)).copy(raw, y * (width + 1) + 1);
  fs.writeFileSync(path, Buffer.concat([
    signature,
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(palette.flat())),
    chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]));
}

module.exports = { readIndexedPng, writeIndexedPng };

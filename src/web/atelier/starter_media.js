// The starters' own files, made in the browser: a card of one colour (PNG, drawn on a canvas) and
// a sound of a few beeps (a PCM WAV, which every player plays).

const kCardSide = 260;
const kRate = 22050;

export function starterMedia(document) {
  return {
    picture: (colour) => new Promise((resolve, reject) => {
      const canvas = document.createElement('canvas');
      canvas.width = kCardSide;
      canvas.height = kCardSide;
      const drawing = canvas.getContext('2d');
      drawing.fillStyle = colour;
      drawing.fillRect(0, 0, kCardSide, kCardSide);
      canvas.toBlob((blob) => (blob ? blob.arrayBuffer().then((bytes) => resolve(new Uint8Array(bytes))) :
        reject(new Error('canvas'))), 'image/png');
    }),
    beeps: beepsWav,
  };
}

// `count` beeps of 880 Hz, 0.15 s each, 0.3 s apart, in 16-bit mono.
export function beepsWav(count) {
  const beep = Math.round(kRate * 0.15);
  const gap = Math.round(kRate * 0.3);
  const samples = count * (beep + gap);
  const wav = new DataView(new ArrayBuffer(44 + samples * 2));
  const tag = (at, text) => [...text].forEach((letter, index) => wav.setUint8(at + index, letter.charCodeAt(0)));
  tag(0, 'RIFF');
  wav.setUint32(4, 36 + samples * 2, true);
  tag(8, 'WAVEfmt ');
  wav.setUint32(16, 16, true);
  wav.setUint16(20, 1, true);  // PCM
  wav.setUint16(22, 1, true);  // mono
  wav.setUint32(24, kRate, true);
  wav.setUint32(28, kRate * 2, true);
  wav.setUint16(32, 2, true);
  wav.setUint16(34, 16, true);
  tag(36, 'data');
  wav.setUint32(40, samples * 2, true);
  for (let i = 0; i < samples; ++i) {
    const sounding = i % (beep + gap) < beep;
    wav.setInt16(44 + i * 2, sounding ? Math.round(12000 * Math.sin(2 * Math.PI * 880 * i / kRate)) : 0, true);
  }
  return new Uint8Array(wav.buffer);
}

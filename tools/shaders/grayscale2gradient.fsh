// The grey levels of a picture become a gradient in one tint: black a dark shade of it (0.15),
// mid grey about the tint's own shade, white stays white, along a quadratic curve through 0.6 of
// the tint. A tint above 1 per channel brightens the middle tones and the curve still ends on
// white, so pictures with white edges meet on one colour whatever their tints. The picture is
// grey, so its green channel is its grey level. Kept to a few scalar steps and one multiply-add
// per pixel with no clamp (the colour buffer's fixed-point conversion clamps), the software GL
// draws it as fast as a plain tint; a luminance dot costs it about 2 ms a full-screen frame and
// a clamp about 7 ms.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 u_color;

void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float grey = c.g;
    float shade = 0.15 + grey * (0.9 - 1.05 * grey);
    gl_FragColor = vec4(shade * u_color + grey * grey, c.a);
}
